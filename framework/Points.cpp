/*
 * Geometry for touches: point distances and angles, hit tests against a node's box or its
 * picture's pixels, and moving a node back on screen. Touch points arrive in world space; the box
 * test compares them there, while the pixel test first converts them to the sprite's own space.
 * The functions keep no state of their own.
 */
#include "framework/Points.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Sprite.h"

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

bool TH::isTouchAlpha(const eng::Node* node, eng::Vec2 worldPoint) {
    auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    if (!eng::alive(node) || !sprite || !sprite->getTexture()) return true;
    const eng::Texture& tex = *sprite->getTexture();
    eng::Size size = sprite->getContentSize();
    eng::Vec2 local = sprite->convertToNodeSpace(worldPoint);
    if (size.width <= 0 || size.height <= 0 || local.x < 0 || local.y < 0 || local.x >= size.width ||
        local.y >= size.height)
        return true;
    // Node space has y up from the bottom edge; picture rows run from the top.
    float u = local.x / size.width, v = 1 - local.y / size.height;
    if (sprite->isFlippedX()) u = 1 - u;
    if (sprite->isFlippedY()) v = 1 - v;
    // At local.x 0 a flipped sprite has u = 1; for a picture 64 wide that is column 64, so the
    // clamp brings it back to 63.
    int px = std::clamp(static_cast<int>(u * static_cast<float>(tex.width)), 0, tex.width - 1);
    int py = std::clamp(static_cast<int>(v * static_cast<float>(tex.height)), 0, tex.height - 1);
    return tex.pixel(px, py).a == 0;
}

namespace {
// How far to move [lo, hi] to lie inside [0, limit].
float shiftInto(float lo, float hi, float limit) {
    // Too long to fit, so the overhang is split evenly: [0, 140] in a limit of 100 shifts by -20
    // to [-20, 120].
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
    // The position goes out to world space, is shifted there and comes back, so a scaled or
    // rotated parent does not distort the move.
    eng::Vec2 world = parent->convertToWorldSpace(node->getPosition());
    node->setPosition(parent->convertToNodeSpace(world + shift));
}

}  // namespace dv
