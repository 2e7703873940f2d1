/*
 * Fills the side panel with three bottles and moves it on and off the screen. Sliding in ends by
 * opening the guide for the bottles in `_items`; sliding out ends by starting the mould's finale.
 * Each follow-up waits for the 0.5 s move to finish.
 */
#include "app/pumpkinmake/node/UI.h"

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Condiments.h"
#include "app/pumpkinmake/node/Mould.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

UI::UI(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("UI");
}

void UI::onRender() {
    bindTouch();
    D::img("manualskirt/ui/ui2.png")->to(this, 1).p(cw() / 2, ch() / 2);
    // Drops old entries, so the list holds only the bottles built below.
    _items->clear();
    for (int id = 1; id <= 3; ++id) {
        // Bottles stand 120 apart from the bottom up: y is 80, 200 and 320.
        const eng::Vec2 home{cw() / 2, 80 + static_cast<float>(id - 1) * 120};
        auto bottle = std::make_shared<Condiments>(Condiments::Params{
            .layer = _layer, .image = "pumpkinmake/condiments/bottle/" + std::to_string(id) + "/01.png", .id = id, .iniP = home});
        bottle->to(this, 2).p(home);
        _items->push_back(bottle);
    }
}

void UI::actionIn() {
    soundEffect::play("23720007");
    A::line({A::easing("backout", A::moveTo(0.5f, {864 + common::X(), 240 + common::Y()})),
             A::fn([this] { common::PMethod.openGuideItems(_items); })})
        .at(this);
}

void UI::out() {
    soundEffect::play("23720008");
    // Goes 200 past the right edge at its present height.
    A::line({A::moveTo(0.5f, {V::w() + 200, py()}), A::fn([this] {
                 if (Mould* mould = _layer->filling().mould()) mould->moveCenter();
             })})
        .at(this);
}

}  // namespace pumpkinmake
