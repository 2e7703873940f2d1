#pragma once
// "riceshelling" belongs to another module; this stand-in only records each entry.
#include <vector>

#include "framework/Scene.h"

namespace host {

class RiceShelling : public dv::Scene {
public:
    explicit RiceShelling(const dv::Params& p);
    void onRender() override;
    // The parameter table of every entry (shown, not only built) since the last clear.
    static std::vector<dv::Params>& entries();
};

}  // namespace host
