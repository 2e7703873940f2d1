#pragma once
// A coloured layer: one screen (the visible design area) unless given a size. As every layer
// it is placed by its lower-left corner and scales and turns about its centre.
#include <memory>

#include "engine/ColorRect.h"

namespace eng {

class LayerColor : public ColorRect {
public:
    LayerColor();
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, Size size);
};

}  // namespace eng
