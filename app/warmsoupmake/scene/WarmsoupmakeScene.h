#pragma once
// "warmsoupmake", the making scene of the warm soup: the foods are picked, prepared and cooked,
// seasoned and stirred; then the scene enters "warmsoup" with {isSoupFinish = true}. The
// optional quickIndex (1 to 7) starts at a later stage.
#include <optional>
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace warmsoupmake {

class Warmsoupmake : public dv::Scene {
public:
    explicit Warmsoupmake(const dv::Params& params);

    void onEnterTransitionFinish() override;
    // The back key acts as the back button, when there is one.
    void onKeypadBackHandler() override;
    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "button"}; }

    void assertParameters(const dv::Params& /*params*/) {}
    [[nodiscard]] std::vector<std::string> getResourceNames() const { return {}; }
    [[nodiscard]] bool isWelcomeScene() const { return false; }
    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    std::optional<int> _quickIndex;
    std::string _modularName = "Warmsoupmake";
    std::string _season = "winter";
};

}  // namespace warmsoupmake
