/*
 * Takes the starting stage from the parameters, with 1 as the default, and passes the back key to
 * the button layer, if there is one.
 */
#include "app/pumpkinmake/scene/PumpkinmakeScene.h"

#include "app/pumpkinmake/layer/ButtonLayer.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace pumpkinmake {

Pumpkinmake::Pumpkinmake(const dv::Params& params) : Scene(params), _stage(params.stage.value_or(1)) {
    setClassName("Pumpkinmake");
}

void Pumpkinmake::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<common::BaseButtonLayer>()) button->touchBackButtonEvent();
}

DV_REGISTER_SCENE("pumpkinmake", Pumpkinmake, Main, void, Button);

}  // namespace pumpkinmake
