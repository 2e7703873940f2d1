/*
 * Switches scenes by name through the director and keeps a record of the enterScene calls it
 * accepts. enterScene refuses first, then builds the scene, records the call and shows it, so a
 * refused call leaves neither a record nor a new scene. startup shows its scene without a record,
 * and enterSceneWithLoading hands over to the function installed in loading_.
 */
#include "host/Game.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/SceneRegistry.h"

namespace host {

Game& game() {
    static Game g;
    return g;
}

void Game::enterScene(const std::string& name, const dv::Params& params, const std::string& transition,
                      std::optional<float> seconds, std::optional<eng::Color3B> colour) {
    auto& d = eng::Director::get();
    if (d.isTransitionRunning()) {
        eng::logLine("enterScene \"" + name + "\" ignored: a transition is running");
        return;
    }
    if (!dv::isSceneRegistered(name)) {
        eng::logLine("enterScene: unknown scene \"" + name + "\"");
        return;
    }
    std::optional<eng::Fade> fade;
    if (transition == "fade") {
        // A negative time counts by its size: -0.5 fades for 0.5 seconds.
        fade = eng::Fade{std::fabs(seconds.value_or(0.5f)), colour.value_or(eng::Color3B{0, 0, 0})};
    } else if (!transition.empty()) {
        eng::logLine("enterScene: transition \"" + transition + "\" not known, entering at once");
    }
    auto scene = dv::createScene(name, params);
    if (!scene) return;
    // The arguments are kept as given, so a fade without a time is recorded with no seconds, not
    // 0.5.
    entries_.push_back({name, params, transition, seconds, colour});
    // A first scene has nothing to replace, so it starts without the fade.
    if (d.getRunningScene()) d.replaceScene(std::move(scene), fade);
    else d.runWithScene(std::move(scene));
}

std::shared_ptr<dv::Scene> Game::wrapScene(const std::string& name, const dv::Params& args) {
    return dv::createScene(name, args);
}

void Game::startup() {
    auto scene = wrapScene("select");
    if (!scene) return;
    auto& d = eng::Director::get();
    if (d.getRunningScene()) d.replaceScene(std::move(scene));
    else d.runWithScene(std::move(scene));
}

std::shared_ptr<dv::Scene> Game::enterSceneWithLoading(const std::string& moduleName, const dv::Params& param,
                                                       const dv::Params& args, const std::string& transitionType,
                                                       std::optional<float> time, std::optional<eng::Color3B> more) {
    if (!loading_) {
        eng::logLine("enterSceneWithLoading: the module's init has not run");
        return nullptr;
    }
    // Calling a copy keeps the function alive even if the call itself installs another one.
    auto fn = loading_;
    return fn(moduleName, param, args, transitionType, time, more);
}

}  // namespace host
