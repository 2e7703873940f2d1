/*
 * Draws a node as one filled rectangle, taking its alpha from the opacity passed to draw() and not
 * from the node; an empty or negative size draws nothing.
 */
#include "engine/ColorRect.h"

#include "engine/render/Renderer.h"

namespace eng {

ColorRect::ColorRect() { setClassName("ColorRect"); }

std::shared_ptr<ColorRect> ColorRect::create(Color4B color, Size size) {
    auto n = std::make_shared<ColorRect>();
    n->setColor4B(color);
    n->setContentSize(size);
    return n;
}

void ColorRect::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    Size s = getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    Color3B c = getColor();
    r.fillRect(world, s, {c.r, c.g, c.b, opacity});
}

}  // namespace eng
