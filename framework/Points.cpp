#include "framework/Points.h"

#include <cmath>

#include "engine/Director.h"

namespace dv {

float PT::distance(eng::Vec2 a, eng::Vec2 b) { return a.distance(b); }

float UPoint::quadAngle(eng::Vec2 point, eng::Vec2 centre) {
    eng::Vec2 d = point - centre;
    if (d.x == 0 && d.y == 0) return 0;
    float deg = eng::radToDeg(std::atan2(d.y, d.x));
    if (deg < 0) deg += 360;
    if (deg >= 360) deg -= 360;  // -0.00001 + 360 rounds to 360 in float
    return deg;
}

bool TH::isTouchInside(const eng::Node* node, eng::Vec2 worldPoint) {
    return eng::alive(node) && node->getWorldBoundingBox().contains(worldPoint);
}

namespace {
// How far to move [lo, hi] to lie inside [0, limit].
float shiftInto(float lo, float hi, float limit) {
    if (hi - lo > limit) return (limit - (hi - lo)) / 2 - lo;
    if (lo < 0) return -lo;
    if (hi > limit) return limit - hi;
    return 0;
}
}  // namespace

void Tool::limitRectMove(eng::Node* node) {
    if (!eng::alive(node)) return;
    eng::Size visible = eng::Director::get().getVisibleSize();
    eng::Rect box = node->getWorldBoundingBox();
    eng::Vec2 shift{shiftInto(box.minX(), box.maxX(), visible.width), shiftInto(box.minY(), box.maxY(), visible.height)};
    if (shift.x == 0 && shift.y == 0) return;
    // The shift is in world points; the node's position is in its parent's space.
    const eng::Node* parent = node->getParent();
    if (!parent) {
        node->setPosition(node->getPosition() + shift);
        return;
    }
    eng::Vec2 world = parent->convertToWorldSpace(node->getPosition());
    node->setPosition(parent->convertToNodeSpace(world + shift));
}

}  // namespace dv
