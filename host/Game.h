#pragma once
// The host's game object: leaves for scenes by name.
//
//   host::game().enterScene("select", {.id = 11}, "fade", 0.5f, eng::Color3B{255, 255, 255});
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/Params.h"
#include "framework/Scene.h"

namespace host {

// One accepted enterScene call, as it was made.
struct SceneEntryRecord {
    std::string name;
    dv::Params params;
    std::string transition;  // "" for none
    std::optional<float> seconds;
    std::optional<eng::Color3B> colour;
};

class Game {
public:
    // Leaves for the scene `name` built with `params`. Transition "fade" fades through colour
    // (black when left out) over seconds (0.5 when left out); none replaces at once. Ignored,
    // with one log line, while a transition runs; an unknown name is one log line.
    void enterScene(const std::string& name, const dv::Params& params = {}, const std::string& transition = "",
                    std::optional<float> seconds = std::nullopt, std::optional<eng::Color3B> colour = std::nullopt);
    // Builds the scene `name` with its layers without showing it; null (one log line) if unknown.
    [[nodiscard]] std::shared_ptr<dv::Scene> wrapScene(const std::string& name, const dv::Params& args = {});
    // Shows "select".
    void startup();

    // Shows a loading scene at once that leads on to the wrapped scene; returns the wrapped
    // scene. Present once the module's init has installed it (app::gameInit).
    using LoadingEntry = std::function<std::shared_ptr<dv::Scene>(
        const std::string& moduleName, const dv::Params& param, const dv::Params& args,
        const std::string& transitionType, std::optional<float> time, std::optional<eng::Color3B> more)>;
    std::shared_ptr<dv::Scene> enterSceneWithLoading(const std::string& moduleName, const dv::Params& param = {},
                                                     const dv::Params& args = {},
                                                     const std::string& transitionType = "",
                                                     std::optional<float> time = std::nullopt,
                                                     std::optional<eng::Color3B> more = std::nullopt);
    void setEnterSceneWithLoading(LoadingEntry fn) { loading_ = std::move(fn); }

    // What was entered, oldest first (for tests and the headless front end).
    [[nodiscard]] const std::vector<SceneEntryRecord>& entries() const { return entries_; }
    [[nodiscard]] const SceneEntryRecord* lastEntry() const { return entries_.empty() ? nullptr : &entries_.back(); }
    void clearEntries() { entries_.clear(); }

private:
    std::vector<SceneEntryRecord> entries_;
    LoadingEntry loading_;
};

Game& game();

}  // namespace host
