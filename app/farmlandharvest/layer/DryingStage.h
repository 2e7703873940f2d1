#pragma once
// The main layer's part in the drying on screen 2: the sun that drops in at the start of the
// zoom out, the drying bar, the tap hint over the sun, and the particles of the sunlight, the
// rising heat and the dried rice. The drying itself runs between the sun (node/Sunsprite.h)
// and the bar (node/Bar.h), which call this stage's operations by name; the bar, when it is
// full, hands over to the main layer's closing cheer. The main layer owns it; the sun, the bar
// and the tests call and ask it there:
//
//   if (Bar* bar = m->drying().progressBar()) ...
//
// Node handles are weak: the queries answer null once a node is gone.
#include <memory>
#include <optional>

#include "engine/Action.h"
#include "framework/P.h"

namespace farmlandharvest {

class Bar;
class Main;
class Sunsprite;

class DryingStage {
public:
    explicit DryingStage(Main& main) : main_(main) {}
    DryingStage(const DryingStage&) = delete;
    DryingStage& operator=(const DryingStage&) = delete;

    // The sun, the drying bar, and the banner hidden for the rest of the scene.
    void loadSun();
    void loadProgressBar();

    // ---- asked by the sun and the bar, through the main layer ----------------------------
    // The tap hint over the sun 3 s later; nothing while one is armed.
    void loadGuideSun();
    // Disarms the hint and removes a shown hand; nothing when none is armed.
    void cancelGuideSun();
    void sunParticleShow();
    void hideSunParticle();
    // At most one heat particle.
    void dryParticleShow();
    void hideDryParticle();
    void finishParticleShow();

    // ---- what shows ----------------------------------------------------------------------
    [[nodiscard]] Sunsprite* sunNode() const;
    [[nodiscard]] Bar* progressBar() const;
    // From the arming of the tap hint until it is cancelled, also after the hand has shown.
    [[nodiscard]] bool guideSunArmed() const { return _guideSun.has_value(); }

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<Sunsprite> _sunNode;
    std::weak_ptr<Bar> _progressBar;
    std::optional<eng::ActionHandle> _guideSun;
    std::weak_ptr<dv::Particle> _sunPticle, _dryParticle, _finishParticle;
};

}  // namespace farmlandharvest
