/*
 * Ties the scene to its layers: it reads the isSpread choice, false when the parameter is missing,
 * asks for the advert and passes the back key on to the button layer.
 */
#include "app/farmlandharvest/scene/FarmlandharvestScene.h"

#include "app/farmlandharvest/layer/ButtonLayer.h"
#include "app/farmlandharvest/layer/CartoonLayer.h"
#include "app/farmlandharvest/layer/MainLayer.h"
#include "framework/Native.h"
#include "framework/SceneRegistry.h"

namespace farmlandharvest {

Farmlandharvest::Farmlandharvest(const dv::Params& params) : Scene(params), _isSpread(params.isSpread.value_or(false)) {
    setClassName("Farmlandharvest");
}

void Farmlandharvest::onRender() { dv::NV::addAd(); }

void Farmlandharvest::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<Button>()) button->touchBackButtonEvent();
}

// The layer types stand in the order of getLayerNames.
DV_REGISTER_SCENE("farmlandharvest", Farmlandharvest, Main, Cartoon, Button);

}  // namespace farmlandharvest
