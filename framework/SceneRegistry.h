#pragma once
// Scene classes by scene name. A scene's .cpp registers its classes once:
//
//   DV_REGISTER_SCENE("snowman", snowman::Snowman, snowman::Main, snowman::Cartoon, snowman::Button);
//
// (scene class, then the "main", "cartoon" and "button" layer classes; leave out trailing
// ones, or pass void, for layers the scene never names). The scene class is made with the
// parameter table (`Scene(const dv::Params&)`), layers with no arguments.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/Scene.h"

namespace dv {

struct SceneEntry {
    std::function<std::shared_ptr<Scene>(const Params&)> scene;
    std::function<std::shared_ptr<Layer>()> main, cartoon, button;
};

// Registers (or replaces) the classes of a scene name; returns the entry it replaced.
std::optional<SceneEntry> registerScene(const std::string& name, SceneEntry entry);
// Removes a name, or puts back an earlier entry (tests that register stand-ins).
void restoreScene(const std::string& name, std::optional<SceneEntry> previous);
[[nodiscard]] bool isSceneRegistered(const std::string& name);
[[nodiscard]] const SceneEntry* findScene(const std::string& name);
[[nodiscard]] std::vector<std::string> registeredScenes();

// Builds the scene of `name` with its layers, not shown yet. An unknown name is one log line
// and null; an exception from a constructor goes to the error handler and gives null.
std::shared_ptr<Scene> createScene(const std::string& name, const Params& params = {});

namespace detail {
template <class L>
std::function<std::shared_ptr<Layer>()> layerMaker() {
    if constexpr (std::is_void_v<L>) {
        return {};
    } else {
        static_assert(std::is_base_of_v<Layer, L>, "a scene layer derives from dv::Layer");
        return [] { return std::make_shared<L>(); };
    }
}
}  // namespace detail

template <class S, class Main = void, class Cartoon = void, class Button = void>
SceneEntry sceneEntry() {
    static_assert(std::is_base_of_v<Scene, S>, "a scene derives from dv::Scene");
    SceneEntry e;
    e.scene = [](const Params& p) { return std::make_shared<S>(p); };
    e.main = detail::layerMaker<Main>();
    e.cartoon = detail::layerMaker<Cartoon>();
    e.button = detail::layerMaker<Button>();
    return e;
}

}  // namespace dv

#define DV_CONCAT_INNER(a, b) a##b
#define DV_CONCAT(a, b) DV_CONCAT_INNER(a, b)
#define DV_REGISTER_SCENE(name, ...)                                                     \
    [[maybe_unused]] static const bool DV_CONCAT(dvSceneRegistered_, __LINE__) =       \
        (::dv::registerScene(name, ::dv::sceneEntry<__VA_ARGS__>()), true)
