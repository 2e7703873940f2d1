#pragma once
// "pumpkincook", the second scene of the pumpkin dish: the raw pieces are steamed in the pot
// on the stove, then the scene enters "pumpkinmake". No intro; no parameters.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace pumpkincook {

class Pumpkincook : public dv::Scene {
public:
    explicit Pumpkincook(const dv::Params& params);

    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "button"}; }
    // The back key acts as the back button.
    void onKeypadBackHandler() override;

    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    std::string _modularName = "Pumpkincook";
    int _id = 8;
};

}  // namespace pumpkincook
