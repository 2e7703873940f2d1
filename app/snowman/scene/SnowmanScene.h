#pragma once
// The scene "snowman", activity 11: sweep the snow together, pat it, put on the gloves, roll
// two balls, decorate the snowman and take its photo. `quickType` 2 to 5 starts at a later
// stage without the intro.
#include <optional>
#include <string>
#include <vector>

#include "framework/Scene.h"

namespace snowman {

class Snowman : public dv::Scene {
public:
    explicit Snowman(const dv::Params& params);

    [[nodiscard]] std::vector<std::string> getLayerNames() const override;
    [[nodiscard]] std::vector<std::string> getResourceNames() const { return {}; }
    [[nodiscard]] bool isWelcomeScene() const { return false; }
    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    void onKeypadBackHandler() override;
    void onEnterTransitionFinish() override;

    std::optional<int> _quickType;
    std::string _modularName = "Snowman";
    std::string _season = "winter";
    int _id = 11;
};

}  // namespace snowman
