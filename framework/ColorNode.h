#pragma once
// Colour rectangles with the dv hooks and helpers: a node of its content size (masks, dimmers,
// touch boxes; anchor lower-left unless changed) and a one-screen layer.
#include "engine/ColorRect.h"
#include "engine/LayerColor.h"
#include "framework/Base.h"

namespace dv {

class ColorNode : public Base<eng::ColorRect, ColorNode> {
public:
    ColorNode() = default;
};

class ColorLayer : public Base<eng::LayerColor, ColorLayer> {
public:
    ColorLayer() = default;
};

}  // namespace dv
