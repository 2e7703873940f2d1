/*
 * Fills the bar with three items, slides it in and out, and pulses the items as a hint. onRender
 * creates the items, so actionIn has something to pulse when its slide ends.
 */
#include "app/therma/node/UI.h"

#include "app/therma/node/Item.h"
#include "framework/A.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

namespace {
constexpr const char* kItemPictures[3] = {"therma/enjoy/flower/3.png", "therma/enjoy/herb/paper.png",
                                          "therma/enjoy/milk/bottle.png"};
}  // namespace

UI::UI(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) { setClassName("UI"); }

void UI::onRender() {
    bindTouch();
    loadItem();
}

void UI::loadItem() {
    for (int i = 1; i <= 3; ++i) {
        // Items stand 120 points apart from the top down: y is 320, 200 and 80 for i = 1, 2 and 3.
        const eng::Vec2 home{cw() / 2, 320 - 120.0f * static_cast<float>(i - 1)};
        auto item = std::make_shared<Item>(
            Item::Params{.layer = _layer.get(), .image = kItemPictures[i - 1], .id = i, .iniP = home});
        item->to(this, 100).p(home);
        item->_bar = std::static_pointer_cast<UI>(ptr());
        _items->push_back(item);
    }
}

void UI::actionIn() {
    soundEffect::play("23726030");
    // The lock covers the 0.5 s slide. The layer is fetched again at the end, as it may be gone by
    // then.
    if (Main* main = _layer.get()) main->bath().lockUI();
    const auto& g = host::settings();
    A::line({A::easing("backout", A::moveTo(0.5f, {864 + g.X_OFFSET, 240 + g.Y_OFFSET})), A::fn([this] {
                 pulseItems();
                 if (Main* main = _layer.get()) {
                     main->bath().unlockUI();
                     main->loadStandbyAction();
                 }
             })})
        .at(this);
}

void UI::pulseItems() { common::PMethod.openGuideItems(_items); }

void UI::out() {
    const auto& g = host::settings();
    // The target lies 200 points past the right edge, and the bar then removes itself.
    A::line({A::moveTo(0.3f, {V::w() + 200, 240 + g.Y_OFFSET}), A::remove()}).at(this);
}

}  // namespace therma
