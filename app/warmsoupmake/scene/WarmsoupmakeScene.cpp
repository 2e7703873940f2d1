/*
 * Keeps the optional start stage from the parameters, starts the music only once the enter
 * transition has finished, and hands the back key to the button layer, doing nothing when that
 * layer is absent.
 */
#include "app/warmsoupmake/scene/WarmsoupmakeScene.h"

#include "app/warmsoupmake/layer/ButtonLayer.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "framework/SceneRegistry.h"
#include "framework/Sound.h"

namespace warmsoupmake {

Warmsoupmake::Warmsoupmake(const dv::Params& params) : Scene(params) {
    setClassName("Warmsoupmake");
    assertParameters(params);
    _quickIndex = params.quickIndex;
}

void Warmsoupmake::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<common::BaseButtonLayer>()) button->touchBackButtonEvent();
}

void Warmsoupmake::onEnterTransitionFinish() { dv::sound::playMusic("23713"); }

DV_REGISTER_SCENE("warmsoupmake", Warmsoupmake, Main, void, Button);

}  // namespace warmsoupmake
