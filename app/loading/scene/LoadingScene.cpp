/*
 * Shows a black layer, waits for kPause and then replaces itself with the scene it was given. That
 * scene is held in params_ until it is handed over.
 */
#include "app/loading/scene/LoadingScene.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/U.h"

namespace common {

LoadingScene::LoadingScene(LoadingParams params) : params_(std::move(params)) {
    setClassName("LoadingScene");
    setName("loading");
}

std::shared_ptr<LoadingScene> LoadingScene::create(LoadingParams params) {
    return std::make_shared<LoadingScene>(std::move(params));
}

void LoadingScene::onRender() {
    dv::U::loadLayer({.color = {0, 0, 0, 255}})->to(this);
    performWithDelay([this] { leadOn(); }, kPause);
}

// Works once: the exchange leaves params_.scene null, so another run would only log and return.
void LoadingScene::leadOn() {
    // The target goes to the director; we keep no second hold on it.
    auto target = std::exchange(params_.scene, nullptr);
    if (!target) {
        eng::logLine("loading: no scene to lead on to (\"" + params_.moduleName + "\")");
        return;
    }
    // Stays empty for a type other than "fade", and the scenes then change without a fade.
    std::optional<eng::Fade> fade;
    if (params_.transitionType == "fade")
        fade = eng::Fade{params_.time ? std::fabs(*params_.time) : 0.5f, params_.more.value_or(eng::Color3B{0, 0, 0})};
    eng::Director::get().replaceScene(std::move(target), fade);
}

}  // namespace common
