#pragma once
// Point and touch helpers on design points.
#include "engine/Math.h"
#include "engine/Node.h"

namespace dv {

namespace PT {
[[nodiscard]] float distance(eng::Vec2 a, eng::Vec2 b);
}  // namespace PT

namespace UPoint {
// The angle of `point` about `centre` in degrees, counter-clockwise from the +x axis, in
// [0, 360). The centre itself gives 0.
[[nodiscard]] float quadAngle(eng::Vec2 point, eng::Vec2 centre);
}  // namespace UPoint

namespace TH {
// Whether the world point lies inside the node's box in world space (edges included).
// A missing or destroyed node contains nothing.
[[nodiscard]] bool isTouchInside(const eng::Node* node, eng::Vec2 worldPoint);
// Whether the world point lies on a transparent pixel of the sprite's picture, through its
// anchor, scale, rotation and flips. Points outside the picture, and nodes that show no
// picture, count as transparent.
[[nodiscard]] bool isTouchAlpha(const eng::Node* node, eng::Vec2 worldPoint);
}  // namespace TH

namespace Tool {
// Moves the node so that its box lies inside the visible design area (0, 0)..(V.w, V.h);
// a box larger than the area is centred on it along that axis.
void limitRectMove(eng::Node* node);
}  // namespace Tool

}  // namespace dv
