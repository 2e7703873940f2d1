#include "app/snowman/scene/SnowmanScene.h"

#include "app/snowman/layer/ButtonLayer.h"
#include "app/snowman/layer/CartoonLayer.h"
#include "app/snowman/layer/MainLayer.h"
#include "framework/SceneRegistry.h"
#include "framework/Sound.h"

namespace snowman {

Snowman::Snowman(const dv::Params& params) : Scene(params), _quickType(params.quickType) { setClassName("Snowman"); }

std::vector<std::string> Snowman::getLayerNames() const {
    if (!_quickType || *_quickType == 1) return {"main", "cartoon", "button"};
    return {"main", "button"};
}

void Snowman::onKeypadBackHandler() {
    if (auto* button = getButtonLayer<Button>()) button->touchBackButtonEvent();
}

void Snowman::onEnterTransitionFinish() { dv::sound::playMusicBackgroundbgm("23712"); }

DV_REGISTER_SCENE("snowman", Snowman, Main, Cartoon, Button);

}  // namespace snowman
