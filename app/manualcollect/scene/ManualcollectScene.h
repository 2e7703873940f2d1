#pragma once
// "manualcollect", the first scene of the leaf handicraft (activity 9): five fallen leaves
// are gathered into a basket on an autumn meadow, then the scene enters "manualskirt" with {}.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace manualcollect {

class Manualcollect : public dv::Scene {
public:
    explicit Manualcollect(const dv::Params& params);

    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "cartoon", "button"}; }
    [[nodiscard]] std::vector<std::string> getResourceNames() const { return {}; }
    [[nodiscard]] bool isWelcomeScene() const { return false; }
    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    // The back key acts as the back button.
    void onKeypadBackHandler() override;

    std::string _modularName = "Manualcollect";
    std::string _season = "autumn";
};

}  // namespace manualcollect
