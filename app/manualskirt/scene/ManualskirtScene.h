#pragma once
// "manualskirt", the skirt scene of the leaf handicraft, entered twice: with {} (or
// {stage = 2}, straight to the flowers) the skirt is made and the scene leads on to
// "manualheadwear"; with {stage = 3} the heroine wears skirt and band and the activity hands
// back to "select" with {id = 9}.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace manualskirt {

class Manualskirt : public dv::Scene {
public:
    explicit Manualskirt(const dv::Params& params);

    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "button"}; }
    [[nodiscard]] std::vector<std::string> getResourceNames() const { return {}; }
    [[nodiscard]] bool isWelcomeScene() const { return false; }
    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    void onKeypadBackHandler() override;

    int _stage = 1;
    std::string _modularName = "Manualskirt";
    std::string _season = "autumn";
};

}  // namespace manualskirt
