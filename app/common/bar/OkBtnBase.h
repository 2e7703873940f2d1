#pragma once
// The tick button: a sign hanging from a point near the top of the screen. Out of use it is
// turned by -90 degrees about that point; `enter` swings it down to 0, where it wobbles and
// its tick icon pulses now and then; a tap makes it fly up out of the screen and run the
// owner's next step, `btnEven`, which each owner sets on its own instance:
//
//   auto ok = common::OkBtnBase::create({.pos = eng::Vec2{700 + 2 * X, 810 + Y}});
//   ok->to(this, 999);
//   ok->btnEven = [this] { nextStage(); };
//   ok->enter();
//
// The sign's own touch binding gates the invisible scale button that takes the taps: while
// the sign is unbound (the swing-in, and from `leave` on) a press on it does nothing.
#include <functional>
#include <memory>
#include <optional>

#include "engine/Action.h"
#include "framework/Node.h"

namespace common {

struct OkBtnParams {
    // The hanging point; (650 + 2 X_OFFSET, 780 + Y_OFFSET) when not given.
    std::optional<eng::Vec2> pos = std::nullopt;
};

class OkBtnBase : public dv::Sprite {
public:
    explicit OkBtnBase(const OkBtnParams& params = {});
    static std::shared_ptr<OkBtnBase> create(const OkBtnParams& params = {});

    void onRender() override;

    // Swings the button in; ignored while it is in or leaving. With keepLocked the button
    // takes no taps after the swing until its owner binds its touch (bindTouch).
    void enter(bool keepLocked = false);
    // Withdraws the button and runs btnEven right after the fly-out has started. On a button
    // that is not in, only stops the icon pulse.
    void leave();
    // The endless wobble about the resting angle.
    void shake();
    // The idle pulse of the icon, based on the button's scale now; stopGuide stops it.
    void openGuide();
    void stopGuide();

    // The owner's next step.
    std::function<void()> btnEven;

    eng::Vec2 _pos;
    bool _enter = false;
    bool _leave = false;
    std::shared_ptr<dv::Sprite> _icon;
    eng::ActionHandle _guide;
    std::shared_ptr<eng::Node> button;

private:
    void onPress();
    void onClick();
};

}  // namespace common
