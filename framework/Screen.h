#pragma once
// The design screen V: the visible area in design points, as the host fitted it to the
// window (Director::getVisibleSize). 960 x 640 when the window has the design's 3:2 shape.
#include "engine/Math.h"

namespace dv::V {
[[nodiscard]] float w();
[[nodiscard]] float h();
[[nodiscard]] float w_2();
[[nodiscard]] float h_2();
// The whole visible area (w by h).
[[nodiscard]] eng::Size fullSize();
}  // namespace dv::V

namespace dv {
// The x of a scene's back button, which sits in the top-left corner: 60 points in from the
// left edge of the 960-point design width, centred in the visible area.
[[nodiscard]] float getButtonX_Left();
}  // namespace dv
