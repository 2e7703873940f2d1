#pragma once
// "manualheadwear", the headband scene of the leaf handicraft: two rattans twine into a band
// on a head model, the child hangs leaves on it, its photo is taken and the scene enters
// "manualskirt" with {stage = 3}. No intro: the main layer starts the play by itself.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace manualheadwear {

class Manualheadwear : public dv::Scene {
public:
    explicit Manualheadwear(const dv::Params& params);

    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "button"}; }
    [[nodiscard]] std::vector<std::string> getResourceNames() const { return {}; }
    [[nodiscard]] bool isWelcomeScene() const { return false; }
    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    void onKeypadBackHandler() override;

    std::string _modularName = "Manualheadwear";
    std::string _season = "autumn";
};

}  // namespace manualheadwear
