/*
 * Registers the cooking scene with its two layers and passes the back key on to the button layer,
 * if there is one.
 */
#include "app/pumpkincook/scene/PumpkincookScene.h"

#include "app/pumpkincook/layer/ButtonLayer.h"
#include "app/pumpkincook/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace pumpkincook {

Pumpkincook::Pumpkincook(const dv::Params& params) : Scene(params) { setClassName("Pumpkincook"); }

void Pumpkincook::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<Button>()) button->touchBackButtonEvent();
}

// The void stands in the intro's place, matching getLayerNames().
DV_REGISTER_SCENE("pumpkincook", Pumpkincook, Main, void, Button);

}  // namespace pumpkincook
