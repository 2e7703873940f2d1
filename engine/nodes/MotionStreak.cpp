/*
 * Draws a fading trail through the positions the node has held. Each step, advance ages the stored
 * points, drops expired ones from the front of the queue and may add the current position at the
 * back, so ages fall from front to back. On rendering, visit saves the parent's transform and draw
 * turns each point into two strip vertices, one on either side of the path.
 */
#include "engine/nodes/MotionStreak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/PhaseMembers.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Bounds the ribbon whatever the fade time (a point per step for a minute at most).
constexpr size_t kMaxPoints = 3600;

// NaN needs its own test: std::max(v, 0) would return it unchanged, since comparisons with NaN are
// false.
float nonNegative(float v) { return std::isnan(v) ? 0.0f : std::max(v, 0.0f); }

}  // namespace

MotionStreak::MotionStreak(float fadeSeconds, float minSegment, float width, Color3B color, TexturePtr texture)
    : fade_(nonNegative(fadeSeconds)), minSegment_(nonNegative(minSegment)), width_(nonNegative(width)),
      texture_(std::move(texture)) {
    setClassName("MotionStreak");
    setColor(color);
}

std::shared_ptr<MotionStreak> MotionStreak::create(float fadeSeconds, float minSegment, float width, Color3B color,
                                                   const std::string& file) {
    return create(fadeSeconds, minSegment, width, color, file.empty() ? nullptr : TextureCache::get().load(file));
}

std::shared_ptr<MotionStreak> MotionStreak::create(float fadeSeconds, float minSegment, float width, Color3B color,
                                                   TexturePtr texture) {
    return std::make_shared<MotionStreak>(fadeSeconds, minSegment, width, color, std::move(texture));
}

void MotionStreak::onEnter() {
    Node::onEnter();
    // A node that no shared_ptr owns locks to null here and is not tracked.
    if (auto self = std::static_pointer_cast<MotionStreak>(weak_from_this().lock()))
        PhaseMembers<MotionStreak>::track(self, Phase::Particles, phaseToken_);
}

void MotionStreak::advance(float dt) {
    for (auto& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age >= fade_) points_.pop_front();
    // With a fade time of 0 the loop above has just removed every point, so recording another
    // would be pointless.
    if (fade_ <= 0) return;
    // Measured from the last point kept, even once it has faded: a node at rest adds nothing.
    Vec2 here = getPosition();
    float moved = hasLast_ ? here.distance(last_) : 0;
    // The first point needs no movement. With a minimum of 5, two steps of 3 in one direction keep
    // nothing at 3 and a point at 6. The test for moved > 0 matters when the minimum is 0, where a
    // resting node would otherwise add a point each step.
    if (!hasLast_ || (moved > 0 && moved >= minSegment_)) {
        points_.push_back({here, 0});
        last_ = here;
        hasLast_ = true;
    }
    while (points_.size() > kMaxPoints) points_.pop_front();
}

void MotionStreak::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    // Points are stored in parent space, so draw must map them with this transform and not with
    // the node's own world transform.
    parentWorld_ = parentWorld;
    Node::visit(r, parentWorld, parentOpacity);
}

void MotionStreak::draw(Renderer& r, const Affine& /*world*/, uint8_t opacity) {
    size_t n = points_.size();
    if (n < 2 || fade_ <= 0 || width_ <= 0) return;
    Color3B c = getColor();
    float half = width_ / 2;
    std::vector<StripVertex> strip;
    strip.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // Across the ribbon: normal to the line through the neighbours (one side at the ends).
        Vec2 dir = points_[std::min(i + 1, n - 1)].position - points_[i > 0 ? i - 1 : 0].position;
        float len = dir.length();
        // For points (0, 0) and (10, 0) with width 4, side is (0, 2), giving edges at y = 2 and y
        // = -2. Coinciding neighbours have no direction, so a fixed upright side avoids dividing
        // by zero.
        Vec2 side = len > 0 ? Vec2{-dir.y / len, dir.x / len} * half : Vec2{0, half};
        float life = std::clamp(1 - points_[i].age / fade_, 0.0f, 1.0f);
        Color4B color{c.r, c.g, c.b, static_cast<uint8_t>(std::lround(opacity * life))};
        // n is at least 2 here, so the divisor is never 0; the third of five points gets v = 0.5.
        float v = static_cast<float>(i) / static_cast<float>(n - 1);
        Vec2 p = points_[i].position;
        strip.push_back({parentWorld_.apply(p + side), {0, v}, color});
        strip.push_back({parentWorld_.apply(p - side), {1, v}, color});
    }
    BlendFunc blend = additive_ ? BlendFunc{BlendFactor::One, BlendFactor::One} : BlendFunc{};
    r.drawTriangleStrip(texture_.get(), strip, blend);
}

}  // namespace eng
