/*
 * Registers the scene under its name with its main and button layers, and passes the keypad's back
 * key on to the back button.
 */
#include "app/pumpkinoven/scene/PumpkinovenScene.h"

#include "app/common/constant/Banner.h"
#include "app/pumpkinoven/layer/ButtonLayer.h"
#include "app/pumpkinoven/layer/MainLayer.h"
#include "framework/SceneRegistry.h"

namespace pumpkinoven {

Pumpkinoven::Pumpkinoven(const dv::Params& params) : Scene(params) { setClassName("Pumpkinoven"); }

void Pumpkinoven::onKeypadBackHandler() {
    // With no button layer the key does nothing.
    if (auto* button = getButtonLayer<common::BaseButtonLayer>()) button->touchBackButtonEvent();
}

bool Pumpkinoven::isLoadAd() const { return common::isLoadAd(); }

DV_REGISTER_SCENE("pumpkinoven", Pumpkinoven, Main, void, Button);

}  // namespace pumpkinoven
