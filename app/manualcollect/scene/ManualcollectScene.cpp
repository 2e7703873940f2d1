/*
 * Registers the scene "manualcollect" with its main, cartoon and button layers, and passes the
 * back key to the button layer; if that layer isn't there, the key does nothing.
 */
#include "app/manualcollect/scene/ManualcollectScene.h"

#include "app/manualcollect/layer/ButtonLayer.h"
#include "app/manualcollect/layer/CartoonLayer.h"
#include "app/manualcollect/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace manualcollect {

Manualcollect::Manualcollect(const dv::Params& params) : Scene(params) { setClassName("Manualcollect"); }

void Manualcollect::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<common::BaseButtonLayer>()) button->touchBackButtonEvent();
}

DV_REGISTER_SCENE("manualcollect", Manualcollect, Main, Cartoon, Button);

}  // namespace manualcollect
