/*
 * Opens the scene at the stage given in the params, or at 1 when none is given, and passes the
 * keypad's back key to the button layer, if present.
 */
#include "app/manualskirt/scene/ManualskirtScene.h"

#include "app/manualskirt/layer/ButtonLayer.h"
#include "app/manualskirt/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace manualskirt {

Manualskirt::Manualskirt(const dv::Params& params) : Scene(params), _stage(params.stage.value_or(1)) {
    setClassName("Manualskirt");
}

void Manualskirt::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<common::BaseButtonLayer>()) button->touchBackButtonEvent();
}

DV_REGISTER_SCENE("manualskirt", Manualskirt, Main, void, Button);

}  // namespace manualskirt
