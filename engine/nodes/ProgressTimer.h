#pragma once
// A bar that shows part of a picture: at p percent, p percent of the picture along the axes
// that change, gathered about the midpoint.
//
//   auto skin = eng::ProgressTimer::create("warmsoupmake/potato/skin1.png");
//   skin->setMidpoint({1, 0});        // anchored at the right edge ...
//   skin->setBarChangeRate({1, 0});   // ... shrinking along x only
//   skin->setPercentage(40);          // the right-hand 40 % shows
//   skin->runAction(eng::makeProgressTo(0.5f, 100));
//
// Midpoint and change rate are in picture fractions, (0, 0) the lower-left corner. Along an
// axis of rate r the shown share is 1 - r (1 - p/100): rate 1 follows the percentage, rate 0
// always shows the whole side. The shown span keeps the midpoint's place: it runs from
// m (1 - share) to m + (1 - m) share of the side. The node is sized and anchored like a
// sprite (content size the picture's, anchor at the centre); colour and opacity tint it.
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/gfx/Texture.h"

namespace eng {

class ProgressTimer : public Node {
public:
    ProgressTimer();
    // A bar of the named picture (see TextureCache::load), or of a picture in memory.
    static std::shared_ptr<ProgressTimer> create(const std::string& file);
    static std::shared_ptr<ProgressTimer> create(TexturePtr texture);

    void setTexture(const std::string& file);
    void setTexture(TexturePtr texture);
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }

    // Each component held between 0 and 1.
    void setMidpoint(Vec2 m);
    [[nodiscard]] Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r);
    [[nodiscard]] Vec2 getBarChangeRate() const { return rate_; }
    // Held between 0 and 100.
    void setPercentage(float p);
    [[nodiscard]] float getPercentage() const { return percentage_; }

    // The part shown, in node space (lower-left origin); empty (zero size) when nothing shows.
    [[nodiscard]] Rect shownRect() const;

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    TexturePtr texture_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

// Runs a progress timer's percentage from where it is to `percent` in `seconds`; on any other
// node it only takes its time. Eases like the other verbs.
ActionPtr makeProgressTo(float seconds, float percent);

}  // namespace eng
