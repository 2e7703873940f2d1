#pragma once
// What the tree walk asks of a renderer. The GL ES renderer implements it; tests that only
// need the walk can use `NullRenderer`.
#include "engine/Math.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    // A filled rectangle of `size` in the node space given by `world`.
    virtual void fillRect(const Affine& world, Size size, Color4B color) = 0;
};

class NullRenderer : public Renderer {
public:
    void fillRect(const Affine&, Size, Color4B) override {}
};

}  // namespace eng
