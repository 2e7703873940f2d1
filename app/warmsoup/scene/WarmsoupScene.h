#pragma once
// "warmsoup", the serving scene of the warm soup (activity 10). Entered from "select" it plays
// the intro in the winter room and hands over to "warmsoupmake"; entered again with
// {isSoupFinish = true} it serves the soup and hands back to "select"; with isEatSoup as well
// it starts at the feeding.
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace warmsoup {

class Warmsoup : public dv::Scene {
public:
    explicit Warmsoup(const dv::Params& params);

    // The banner is hidden before the layers build their play, which may show it again.
    void onEnter() override;
    void onEnterTransitionFinish() override;
    // The back key acts as the back button, when there is one.
    void onKeypadBackHandler() override;
    [[nodiscard]] std::vector<std::string> getLayerNames() const override;

    void assertParameters(const dv::Params& /*params*/) {}
    [[nodiscard]] std::vector<std::string> getResourceNames() const { return {}; }
    [[nodiscard]] bool isWelcomeScene() const { return false; }
    [[nodiscard]] const std::string& getModularName() const { return _modularName; }

    bool _isSoupFinish = false;
    bool _isEatSoup = false;
    std::string _modularName = "Warmsoup";
    std::string _season = "winter";
    int _id = 10;
};

}  // namespace warmsoup
