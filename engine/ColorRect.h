#pragma once
// A filled rectangle of its content size in its colour and opacity. Like an empty node its
// anchor is the lower-left corner, and it is placed by the anchor.
#include <memory>

#include "engine/Node.h"

namespace eng {

class ColorRect : public Node {
public:
    ColorRect();
    static std::shared_ptr<ColorRect> create(Color4B color, Size size);

    // Colour and opacity at once.
    void setColor4B(Color4B c) {
        setColor({c.r, c.g, c.b});
        setOpacity(c.a);
    }
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
};

}  // namespace eng
