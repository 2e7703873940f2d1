#pragma once
// A fading ribbon that follows the node's position: each step after the actions have run, a
// new point is kept when the node has moved at least the minimum segment from the last one,
// and every point fades out over the fade time. The ribbon is drawn in the parent's space
// (the node's own scale and rotation do not apply) as a triangle strip `width` points wide,
// the picture stretched along it from the oldest point to the newest, in the node's colour.
//
//   auto streak = eng::MotionStreak::create(0.5f, 1.0f, 25, {255, 255, 255}, "common/light.png");
//   streak->setBlendAdditive(true);
//   layer->addChild(streak, handZ - 1);
//   streak->setPosition(hand->getPosition());   // every step, from an action or an update
#include <deque>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"

namespace eng {

class MotionStreak : public Node {
public:
    MotionStreak(float fadeSeconds, float minSegment, float width, Color3B color, TexturePtr texture);
    // An empty file name draws the ribbon in plain colour.
    static std::shared_ptr<MotionStreak> create(float fadeSeconds, float minSegment, float width, Color3B color,
                                                const std::string& file);
    static std::shared_ptr<MotionStreak> create(float fadeSeconds, float minSegment, float width, Color3B color,
                                                TexturePtr texture);

    [[nodiscard]] float getFadeTime() const { return fade_; }
    [[nodiscard]] float getMinSegment() const { return minSegment_; }
    [[nodiscard]] float getStrokeWidth() const { return width_; }
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }
    // Additive: the ribbon adds its light to what lies below (straight-alpha SRC_ALPHA, ONE).
    void setBlendAdditive(bool v) { additive_ = v; }
    [[nodiscard]] bool isBlendAdditive() const { return additive_; }
    // Forgets every point: the ribbon starts again from wherever the node is next.
    void reset() {
        points_.clear();
        hasLast_ = false;
    }

    struct Point {
        Vec2 position;   // parent space
        float age = 0;   // seconds since it was kept
    };
    // Oldest first.
    [[nodiscard]] const std::deque<Point>& points() const { return points_; }

    // One step of dt seconds; the director calls it each step while the node runs.
    void advance(float dt);

    void onEnter() override;
    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) override;
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    float fade_, minSegment_, width_;
    TexturePtr texture_;
    bool additive_ = false;
    std::deque<Point> points_;
    Vec2 last_;
    bool hasLast_ = false;
    Affine parentWorld_;
    std::weak_ptr<void> phaseToken_;
};

}  // namespace eng
