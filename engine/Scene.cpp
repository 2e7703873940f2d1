/*
 * Gives scenes and layers the director's visible size at construction; layers also get a centred
 * anchor that placement ignores.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene::Scene() {
    setClassName("Scene");
    setContentSize(Director::get().getVisibleSize());
}

Layer::Layer() {
    setClassName("Layer");
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::get().getVisibleSize());
}

}  // namespace eng
