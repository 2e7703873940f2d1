/*
 * Gives the host its way of entering a scene through the loading interstitial. The target is built
 * at once with args and handed to the interstitial, which is shown in its place; the caller gets
 * the target back, not the interstitial.
 */
#include "app/game_init.h"

#include <cmath>

#include "app/loading/scene/LoadingScene.h"
#include "framework/D.h"
#include "framework/PH.h"
#include "host/Game.h"
#include "host/Settings.h"

std::string CAMERA_PHOTO_PATH;

namespace app {

namespace {
std::shared_ptr<dv::Scene> enterSceneWithLoading(const std::string& moduleName, const dv::Params& param,
                                                 const dv::Params& args, const std::string& transitionType,
                                                 std::optional<float> time, std::optional<eng::Color3B> more) {
    auto scene = host::game().wrapScene(moduleName, args);
    auto& g = host::settings();
    // Transition time is charged in whole seconds whatever its sign: 0.5 costs 1, and -1.2 costs
    // 2.
    if (time && g.GAME_PLAY_TIME) *g.GAME_PLAY_TIME -= std::ceil(std::fabs(*time));
    auto loading = common::LoadingScene::create(
        {.scene = scene, .transitionType = transitionType, .time = time, .more = more, .param = param, .moduleName = moduleName});
    dv::D::replaceScene(loading);
    return scene;
}
}  // namespace

void gameInit() {
    CAMERA_PHOTO_PATH = dv::PH::combine(host::settings().PATH_STORE_APP, "/res/img/common/camera/");
    host::game().setEnterSceneWithLoading(&enterSceneWithLoading);
}

}  // namespace app
