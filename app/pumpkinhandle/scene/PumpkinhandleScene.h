#pragma once
// "pumpkinhandle", the first scene of the pumpkin dish (activity 8): the pumpkin is opened,
// scooped and cut; its pieces go onto a plate that slides into "pumpkincook". It reads no
// parameters.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace pumpkinhandle {

class Pumpkinhandle : public dv::Scene {
public:
    explicit Pumpkinhandle(const dv::Params& params);

    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "cartoon", "button"}; }
    // The back key acts as the back button.
    void onKeypadBackHandler() override;

    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    std::string _modularName = "Pumpkinhandle";
    int _id = 8;
};

}  // namespace pumpkinhandle
