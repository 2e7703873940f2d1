#include "host/RiceShellingScene.h"

#include "framework/SceneRegistry.h"

namespace host {

RiceShelling::RiceShelling(const dv::Params& p) : Scene(p) { setClassName("RiceShelling"); }

void RiceShelling::onRender() { entries().push_back(getParams()); }

std::vector<dv::Params>& RiceShelling::entries() {
    static std::vector<dv::Params> e;
    return e;
}

DV_REGISTER_SCENE("riceshelling", RiceShelling);

}  // namespace host
