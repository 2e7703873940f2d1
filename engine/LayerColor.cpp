/*
 * Sets up a colour rectangle that covers the visible area by default.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"

namespace eng {

LayerColor::LayerColor() {
    setClassName("LayerColor");
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
    // Read once, at construction; get() makes a director if none exists yet.
    setContentSize(Director::get().getVisibleSize());
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) {
    auto n = std::make_shared<LayerColor>();
    n->setColor4B(color);
    return n;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    auto n = create(color);
    n->setContentSize(size);
    return n;
}

}  // namespace eng
