/*
 * Shows a picture cropped to a percentage, and animates that percentage over time. Setters bring
 * their input into range, shownRect turns percentage, midpoint and change rate into a rectangle in
 * node space, and draw maps that rectangle onto the matching part of the picture. The timed action
 * works through the same percentage setter, so its values are held in range too.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/TimedAction.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// std::clamp would pass NaN through, so it becomes 0 first.
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

class ProgressToRun : public IntervalRun {
public:
    ProgressToRun(float s, float to) : IntervalRun(s), to_(to) {}
    void begin() override {
        // The cast gives null for a node of another type, and update then does nothing. The start
        // value is read here and not at construction, so the run continues from whatever the bar
        // shows when it begins.
        bar_ = dynamic_cast<ProgressTimer*>(target_);
        if (bar_) from_ = bar_->getPercentage();
    }
    void update(float t) override {
        // to_ is not limited itself, but setPercentage holds the result: running from 0 to 150,
        // the bar is full at t = 2/3 and stays full.
        if (bar_) bar_->setPercentage(from_ + (to_ - from_) * t);
    }

private:
    float to_, from_ = 0;
    ProgressTimer* bar_ = nullptr;
};

}  // namespace

ProgressTimer::ProgressTimer() {
    setClassName("ProgressTimer");
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<ProgressTimer> ProgressTimer::create(const std::string& file) {
    auto p = std::make_shared<ProgressTimer>();
    p->setTexture(file);
    return p;
}

std::shared_ptr<ProgressTimer> ProgressTimer::create(TexturePtr texture) {
    auto p = std::make_shared<ProgressTimer>();
    p->setTexture(std::move(texture));
    return p;
}

void ProgressTimer::setTexture(const std::string& file) { setTexture(TextureCache::get().load(file)); }

void ProgressTimer::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // The size follows the picture, and no picture means zero size. Percentage, midpoint and rate
    // are kept across a change.
    setContentSize(texture_ ? texture_->size() : Size{});
}

void ProgressTimer::setMidpoint(Vec2 m) { midpoint_ = {unit(m.x), unit(m.y)}; }
void ProgressTimer::setBarChangeRate(Vec2 r) { rate_ = {unit(r.x), unit(r.y)}; }
void ProgressTimer::setPercentage(float p) { percentage_ = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::shownRect() const {
    float p = percentage_ / 100.0f;
    // Works in fractions of one side. At 40 %, midpoint 1 and rate 1 give share 0.4 and the span
    // 0.6 to 1; midpoint 0.5 and rate 0.5 give share 0.7 and the span 0.15 to 0.85.
    auto span = [p](float m, float rate, float& lo, float& hi) {
        float share = 1 - rate * (1 - p);
        lo = m * (1 - share);
        hi = m + (1 - m) * share;
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, rate_.x, x0, x1);
    span(midpoint_.y, rate_.y, y0, y1);
    Size s = getContentSize();
    return {x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height};
}

void ProgressTimer::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!texture_) return;
    Rect shown = shownRect();
    Size s = getContentSize();
    // Besides skipping an empty crop, this keeps the divisions by the content size in corner from
    // dividing by zero.
    if (shown.size.width <= 0 || shown.size.height <= 0 || s.width <= 0 || s.height <= 0) return;
    Color3B c = getColor();
    Color4B color{c.r, c.g, c.b, opacity};
    // The cropped quad as a strip: lower-left, lower-right, upper-left, upper-right. Picture
    // coordinates run from the top-left, so v falls as y rises.
    auto corner = [&](float x, float y) {
        float u = x / s.width, v = 1 - y / s.height;
        // Flipping mirrors the picture coordinates only; the shown rectangle stays in place. A
        // span of 0.6 to 1 then samples u from 0.4 to 0.
        if (isFlippedX()) u = 1 - u;
        if (isFlippedY()) v = 1 - v;
        return StripVertex{world.apply({x, y}), {u, v}, color};
    };
    std::vector<StripVertex> quad{corner(shown.minX(), shown.minY()), corner(shown.maxX(), shown.minY()),
                                  corner(shown.minX(), shown.maxY()), corner(shown.maxX(), shown.maxY())};
    r.drawTriangleStrip(texture_.get(), quad, BlendFunc{});
}

ActionPtr makeProgressTo(float seconds, float percent) { return makeTimed<ProgressToRun>(seconds, percent); }

}  // namespace eng
