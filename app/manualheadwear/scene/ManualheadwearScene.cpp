/*
 * Registers the "manualheadwear" scene with its Main and Button layers and passes the back key to
 * the button layer, doing nothing when there is no such layer.
 */
#include "app/manualheadwear/scene/ManualheadwearScene.h"

#include "app/manualheadwear/layer/ButtonLayer.h"
#include "app/manualheadwear/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace manualheadwear {

Manualheadwear::Manualheadwear(const dv::Params& params) : Scene(params) { setClassName("Manualheadwear"); }

void Manualheadwear::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<common::BaseButtonLayer>()) button->touchBackButtonEvent();
}

DV_REGISTER_SCENE("manualheadwear", Manualheadwear, Main, void, Button);

}  // namespace manualheadwear
