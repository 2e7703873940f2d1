/*
 * Copies two flags from the entry parameters, where a missing one counts as false, and chooses the
 * layers by the first: a finished soup leaves the cartoon layer out. The ad is removed before
 * Scene::onEnter, and only if the scene has not been rendered yet. The registration binds the name
 * to the scene and its layer classes.
 */
#include "app/warmsoup/scene/WarmsoupScene.h"

#include "app/warmsoup/layer/ButtonLayer.h"
#include "app/warmsoup/layer/CartoonLayer.h"
#include "app/warmsoup/layer/MainLayer.h"
#include "framework/Native.h"
#include "framework/SceneRegistry.h"
#include "framework/Sound.h"

namespace warmsoup {

Warmsoup::Warmsoup(const dv::Params& params) : Scene(params) {
    setClassName("Warmsoup");
    assertParameters(params);
    _isSoupFinish = params.isSoupFinish.value_or(false);
    _isEatSoup = params.isEatSoup.value_or(false);
}

void Warmsoup::onEnter() {
    if (!isRendered()) dv::NV::removeAd();
    Scene::onEnter();
}

void Warmsoup::onEnterTransitionFinish() { dv::sound::playMusic("23713"); }

void Warmsoup::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<common::BaseButtonLayer>()) button->touchBackButtonEvent();
}

std::vector<std::string> Warmsoup::getLayerNames() const {
    if (_isSoupFinish) return {"main", "button"};
    return {"main", "cartoon", "button"};
}

DV_REGISTER_SCENE("warmsoup", Warmsoup, Main, Cartoon, Button);

}  // namespace warmsoup
