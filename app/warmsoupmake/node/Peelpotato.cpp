#include "app/warmsoupmake/node/Peelpotato.h"

#include <string>

#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Knife.h"
#include "framework/A.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace warmsoupmake {

using namespace dv;

namespace {
constexpr const char* kPicture = "warmsoupmake/UI/potato2.png";
}

Peelpotato::Peelpotato(const Params& p) : Sprite(kPicture), _main(p.main) { setClassName("Peelpotato"); }

void Peelpotato::onRender() {
    Sprite::onRender();
    const bool x4 = host::settings().DEVICE_MODEL == "x4";
    for (size_t i = 0; i < _skins.size(); ++i) {
        auto bar = U::loadProgressBar({.image = "warmsoupmake/potato/skin" + std::to_string(i + 1) + ".png",
                                       .midpoint = {1, 0},
                                       .barChangeRate = {1, 0},
                                       .percentage = 100});
        bar->to(this).anchor(0, 0).p(x4 ? kPeelStrips[i].offsetX4 : kPeelStrips[i].offset).scale(1.025f);
        _skins[i] = bar;
    }
}

dv::ProgressBar* Peelpotato::skin(int strip) const {
    return strip >= 1 && strip <= 3 ? _skins[static_cast<size_t>(strip - 1)].get() : nullptr;
}

void Peelpotato::shakeself() {
    A::line({A::scaleTo(0.1f, 1.05f, 0.95f), A::scaleTo(0.1f, 0.95f, 1.05f), A::scaleTo(0.1f, 1, 1)}).at(this);
}

void Peelpotato::round() {
    A::line({A::union_({A::file("warmsoupmake/potato/framerotate/frame_", 6, 0.05f), A::jumpBy(0.3f, {0, 0}, 100, 1),
                        A::line({A::scaleTo(0.2f, 1.5f), A::scaleTo(0.1f, 1)})}),
             A::fn([this] {
                 soundEffect::play("23728002");
                 shakeself();
             }),
             A::delay(0.3f), A::fn([this] {
                 for (auto& bar : _skins)
                     if (bar) bar->setPercentage(100);
                 display(kPicture);
                 if (auto knife = _main->_knife.lock(); eng::alive(knife)) knife->enter();
             })})
        .at(this);
}

}  // namespace warmsoupmake
