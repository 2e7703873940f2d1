#pragma once
// What a dv touch handler answers. onTouchBegan(x, y) returns true (or
// SIGN_TOUCH_BEGAN_SWALLOWS) to claim the touch and keep it from the nodes below,
// SIGN_TOUCH_BEGAN_NO_SWALLOWS to claim it and let the nodes below see it too, false to refuse.
// onTouchMoved(x, y) returns {} to go on or SIGN_TOUCH_MOVED_STOP to end the touch at once,
// with no further call.
#include "engine/Node.h"

namespace dv {

class TouchBegan {
public:
    constexpr TouchBegan(bool claim) : claim_(claim ? eng::TouchClaim::Swallow : eng::TouchClaim::Refuse) {}
    constexpr explicit TouchBegan(eng::TouchClaim c) : claim_(c) {}
    [[nodiscard]] constexpr eng::TouchClaim claim() const { return claim_; }
    constexpr bool operator==(const TouchBegan&) const = default;

private:
    eng::TouchClaim claim_;
};

inline constexpr TouchBegan SIGN_TOUCH_BEGAN_SWALLOWS{eng::TouchClaim::Swallow};
inline constexpr TouchBegan SIGN_TOUCH_BEGAN_NO_SWALLOWS{eng::TouchClaim::NoSwallow};

using TouchMoved = eng::TouchMove;
inline constexpr TouchMoved SIGN_TOUCH_MOVED_STOP = eng::TouchMove::Stop;

// bindTouch({.rectFactorX = 1.5f}): the touch box is the content box scaled about its centre.
struct TouchRect {
    float rectFactorX = 1.0f;
    float rectFactorY = 1.0f;
};

}  // namespace dv
