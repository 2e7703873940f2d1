/*
 * Registers the scene with its three layers, takes the start stage from the params, or 1 without
 * one, and hands the back key to the button layer.
 */
#include "app/therma/scene/ThermaScene.h"

#include "app/therma/layer/ButtonLayer.h"
#include "app/therma/layer/CartoonLayer.h"
#include "app/therma/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace therma {

ThermaScene::ThermaScene(const dv::Params& params) : Scene(params), _stage(params.stage.value_or(1)) {
    setClassName("ThermaScene");
}

void ThermaScene::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<Button>()) button->touchBackButtonEvent();
}

DV_REGISTER_SCENE("therma", ThermaScene, Main, Cartoon, Button);

}  // namespace therma
