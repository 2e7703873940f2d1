#pragma once
// Loaders for plain nodes, colour masks and colour layers.
//
//   auto mask = U::loadNodeMask({.contentSize = {2048, 1536}, .color = {0, 0, 0}, .opacity = 150});
//   mask->to(view, 0).p(512, 384);           // centred on its position
#include <cstdint>
#include <memory>

#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace dv::U {

// An empty node (anchor lower-left).
[[nodiscard]] std::shared_ptr<Node> loadNode();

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

}  // namespace dv::U
