#pragma once
// A stand-in for a scene of the pumpkin chain that is not built (yet): an empty scene that
// only records its entry. Registered for the life of the object, and only where the name is
// free, so the real scene is used once it exists.
#include <optional>
#include <string>

#include "framework/SceneRegistry.h"

namespace pumpkinroad {

class StandInScene : public dv::Scene {
public:
    explicit StandInScene(const dv::Params& p) : Scene(p) { setClassName("StandIn"); }
};

class StandIn {
public:
    explicit StandIn(std::string name) : name_(std::move(name)) {
        if (dv::isSceneRegistered(name_)) return;
        dv::registerScene(name_, dv::sceneEntry<StandInScene>());
        registered_ = true;
    }
    ~StandIn() {
        if (registered_) dv::restoreScene(name_, std::nullopt);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

private:
    std::string name_;
    bool registered_ = false;
};

}  // namespace pumpkinroad
