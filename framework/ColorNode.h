#pragma once
// A filled colour rectangle of its content size (masks, dimmers, touch boxes).
#include <memory>

#include "engine/render/Renderer.h"
#include "framework/Node.h"

namespace dv {

class ColorNode : public Node {
public:
    ColorNode() { setClassName("ColorNode"); }
    void draw(eng::Renderer& r, const eng::Affine& world, uint8_t opacity) override {
        eng::Color3B c = getColor();
        if (opacity > 0) r.fillRect(world, getContentSize(), {c.r, c.g, c.b, opacity});
    }
};

// A full-screen colour layer; its alpha is the layer's opacity.
class ColorLayer : public Layer {
public:
    ColorLayer() { setClassName("ColorLayer"); }
    void draw(eng::Renderer& r, const eng::Affine& world, uint8_t opacity) override {
        eng::Color3B c = getColor();
        if (opacity > 0) r.fillRect(world, getContentSize(), {c.r, c.g, c.b, opacity});
    }
};

}  // namespace dv
