#pragma once
// Loaders for plain nodes, colour masks, colour layers and progress bars.
//
//   auto mask = U::loadNodeMask({.contentSize = {2048, 1536}, .color = {0, 0, 0}, .opacity = 150});
//   mask->to(view, 0).p(512, 384);           // centred on its position
//
//   auto bar = U::loadProgressBar({.image = "warmsoupmake/bar/bar.png", .midpoint = {1, 0},
//                                  .barChangeRate = {0, 1}});   // fills upward from the bottom
//   bar->to(this, 5);
//   A::progressTo(0.5f, 60).at(bar);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/nodes/ProgressTimer.h"
#include "framework/Chain.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace dv {
// A progress timer with the chainable helpers (see eng::ProgressTimer).
using ProgressBar = Wrap<eng::ProgressTimer>;
}  // namespace dv

namespace dv {
// A picture that takes taps. A press shrinks it to pressScale times its scale and calls
// onPress; the lift brings it back to releaseScale times that scale (each over scaleTime)
// and calls onClick when the finger is still on the button: on its box as it was pressed
// (its shrinking, or its parent dipping under the finger, does not lose a tap) or as it is.
// A cancelled press comes back the same way but is no tap.
class ScaleButton : public Sprite {
public:
    explicit ScaleButton(const std::string& file) : Sprite(file) { bindTouch(); }
    float pressScale = 0.9f;
    float releaseScale = 1;
    float scaleTime = 0.1f;
    std::function<void()> onPress;
    std::function<void()> onClick;

    TouchBegan onTouchBegan(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void onTouchCancelled(const eng::Touch& t) override;

private:
    void release();
    std::optional<float> base_;  // its scale before the first press
    eng::Rect pressedBox_;       // its world box at the press
};
}  // namespace dv

namespace dv::U {

// An empty node (anchor lower-left).
[[nodiscard]] std::shared_ptr<Node> loadNode();

// A full-screen background: the picture centred on the visible area at `scale` (callers pass
// BG_SCALE), anchor at its centre; a scene moves it up or down with py().
[[nodiscard]] std::shared_ptr<Sprite> loadBg(const std::string& file, float scale = 1);

struct MaskParams {
    eng::Size contentSize{1024, 768};
    eng::Color3B color{0, 0, 0};
    float opacity = 255;
};
// A colour rectangle centred on its position (anchor 0.5, 0.5).
[[nodiscard]] std::shared_ptr<ColorNode> loadNodeMask(const MaskParams& params = {});

struct LayerParams {
    eng::Color4B color{0, 0, 0, 0};
};
// A full-screen layer filled with color (alpha as the layer's opacity).
[[nodiscard]] std::shared_ptr<ColorLayer> loadLayer(const LayerParams& params = {});

struct ProgressBarParams {
    std::string image;                 // the picture the bar shows part of
    eng::Vec2 midpoint{0, 0};          // where the bar is anchored, in picture fractions
    eng::Vec2 barChangeRate{1, 0};     // 1 on the axes that follow the percentage
    float percentage = 0;              // shown at first, 0 to 100
};
// A bar-kind progress timer of the picture, sized and anchored like a sprite. It changes only
// when told (setPercentage, A::progressTo).
[[nodiscard]] std::shared_ptr<ProgressBar> loadProgressBar(const ProgressBarParams& params);

struct ScaleButtonParams {
    std::string image;
    eng::Node* parent = nullptr;  // added at zOrder when given
    int zOrder = 0;
    float pressScale = 0.9f;
    float releaseScale = 1;
    eng::Vec2 position{0, 0};
    float scaleTime = 0.1f;
    std::function<void()> onPress = {};
    std::function<void()> onClick = {};
};
[[nodiscard]] std::shared_ptr<ScaleButton> loadScaleButton(const ScaleButtonParams& params);

}  // namespace dv::U
