/*
 * Registers the scene with its three layer classes and passes the back key to the button layer,
 * doing nothing when that layer is absent.
 */
#include "app/pumpkinhandle/scene/PumpkinhandleScene.h"

#include "app/pumpkinhandle/layer/ButtonLayer.h"
#include "app/pumpkinhandle/layer/CartoonLayer.h"
#include "app/pumpkinhandle/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace pumpkinhandle {

Pumpkinhandle::Pumpkinhandle(const dv::Params& params) : Scene(params) { setClassName("Pumpkinhandle"); }

void Pumpkinhandle::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<Button>()) button->touchBackButtonEvent();
}

DV_REGISTER_SCENE("pumpkinhandle", Pumpkinhandle, Main, Cartoon, Button);

}  // namespace pumpkinhandle
