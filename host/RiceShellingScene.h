#pragma once
// "riceshelling" belongs to another module. This stand-in says so on the screen, records each
// entry, and goes back to "select" (with the rice harvest's id) by its back button or the back
// key.
#include <vector>

#include "framework/Scene.h"

namespace host {

inline constexpr const char* kRiceShellingNote = "The rice is dry! Shelling it goes on in another part of the game.";

class RiceShelling : public dv::Scene {
public:
    explicit RiceShelling(const dv::Params& p);
    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main"}; }
    void onRender() override;
    void onKeypadBackHandler() override;
    // The parameter table of every entry (shown, not only built) since the last clear.
    static std::vector<dv::Params>& entries();
};

// The note on a plain ground, and the back button in the top-left corner.
class RiceShellingMain : public dv::Layer {
public:
    RiceShellingMain() { setClassName("RiceShellingMain"); }
    void onRender() override;
};

// Back to "select", where the rice harvest's button stands out.
void leaveRiceShelling();

}  // namespace host
