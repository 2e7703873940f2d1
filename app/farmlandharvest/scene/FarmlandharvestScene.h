#pragma once
// "farmlandharvest", the rice harvest, activity 7: drive the harvester along three rows of
// rice, watch the rice poured onto the straw mat, rake it flat, let the sun dry it; then the
// heroine cheers and an interstitial leads to "riceshelling". With {isSpread = true} the play
// starts at the spreading (the harvest is skipped while the intro runs).
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace farmlandharvest {

class Farmlandharvest : public dv::Scene {
public:
    explicit Farmlandharvest(const dv::Params& params);

    // Shows the advert banner.
    void onRender() override;
    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "cartoon", "button"}; }
    [[nodiscard]] std::vector<std::string> getResourceNames() const { return {}; }
    [[nodiscard]] bool isWelcomeScene() const { return false; }
    // The back key acts as the back button, when there is one.
    void onKeypadBackHandler() override;
    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    bool _isSpread = false;
    std::string _modularName = "Farmlandharvest";
    std::string _season = "autumn";
    int _id = 7;
};

}  // namespace farmlandharvest
