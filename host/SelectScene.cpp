/*
 * Lays out one button for each entry of kActivities in a grid of three columns and two rows. A
 * button asks the scene registry whether its scene exists, and a tap on an available one enters
 * that scene through game(). The id in the scene's parameters picks the button that is drawn
 * larger.
 */
#include "host/SelectScene.h"

#include "framework/Screen.h"
#include "framework/SceneRegistry.h"
#include "host/FrontEnd.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "host/TextPicture.h"

namespace host {

namespace {
constexpr eng::Size kButtonSize{260, 220};
constexpr eng::Color3B kAvailable{110, 170, 230};
constexpr eng::Color3B kUnavailable{150, 150, 150};
constexpr eng::Color3B kGround{246, 226, 190};  // an autumn morning
constexpr eng::Color4B kInk{25, 40, 70, 255};
}  // namespace

// Availability is looked up once, here; a scene registered later leaves this button grey until the
// layer is built again.
ActivityButton::ActivityButton(const Activity& a) : activity_(a), available_(dv::isSceneRegistered(a.scene)) {
    setClassName("ActivityButton");
    setName(a.scene);
    setTag(a.id);
    setContentSize(kButtonSize);
    anchor(0.5f, 0.5f);
    setColor(available_ ? kAvailable : kUnavailable);
    opacity(available_ ? 255 : 120);
    if (available_) bindTouch();
    // The activity's title on the button.
    auto label = textPicture(a.title, static_cast<int>(kButtonSize.width) - 30, 3, kInk);
    label->setName("title");
    label->to(this, 1).p(kButtonSize.width / 2, kButtonSize.height / 2);
    if (!available_) label->opacity(120);
}

dv::TouchBegan ActivityButton::onTouchBegan(float, float) { return available_; }

void ActivityButton::onTouchEnded(float x, float y) {
    // A tap: the finger is lifted over the button.
    if (hitTest({x, y})) game().enterScene(activity_.scene);
}

void SelectMain::onRender() {
    auto ground = std::make_shared<dv::ColorNode>();
    ground->setName("ground");
    ground->setContentSize(dv::V::fullSize());
    ground->setColor(kGround);
    ground->to(this, 0).p(0, 0);
    // The middle of the 960 x 640 design, moved by the window offsets: with the default Y_OFFSET
    // of 40, y0 is 360, half of the 720 high screen.
    const float x0 = 480 + settings().X_OFFSET, y0 = 320 + settings().Y_OFFSET;
    auto* scene = getScene();
    // The activity the child comes back from (ids are 7 to 12; 0: none).
    const int back = scene ? scene->getParams().id.value_or(0) : 0;
    for (size_t i = 0; i < kActivities.size(); ++i) {
        const Activity& a = kActivities[i];
        // Columns run -1, 0, 1 and the first three entries take the upper row. Entry 4 gets column
        // 0 and row -1, so it stands at x0, y0 - 130.
        float col = static_cast<float>(i % 3) - 1, row = i < 3 ? 1.0f : -1.0f;
        auto b = std::make_shared<ActivityButton>(a);
        b->to(this, 1).p(x0 + col * 300, y0 + row * 130);
        if (back == a.id) b->scale(1.1f);
    }
}

void Select::onKeypadBackHandler() { requestQuit(); }

DV_REGISTER_SCENE("select", Select, SelectMain);

}  // namespace host
