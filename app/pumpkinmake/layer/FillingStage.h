#pragma once
// The main layer's pie mould, from its coming to the sprinkles: the four crusts are laid from
// their plate into the cups, each only into its own (`_skinCount` 4 ends it); then the bowl
// comes back and pours the batter into the cups (the bowl's own gesture), and once it has
// left the mould moves to the sprinkling place. The main layer owns it:
//
//   m->filling().loadMould();  m->filling().loadSkinPlate();
#include <memory>
#include <vector>

#include "framework/Node.h"

namespace pumpkinmake {

class Main;
class Mould;
class Skin;

class FillingStage {
public:
    explicit FillingStage(Main& main) : main_(main) {}
    FillingStage(const FillingStage&) = delete;
    FillingStage& operator=(const FillingStage&) = delete;

    void loadMould();
    void loadSkinPlate();
    void loadSkin();
    void skinPlateOut();
    void bowlIn();
    void mouldToCenter();

    // ---- called by the crusts ----------------------------------------------------------------
    // A crust is picked up: the idle pulse over the crusts stops.
    void crustPicked();
    // A crust was let go outside its cup: the pulse starts again.
    void crustMissed();
    // A crust jumps into its cup and leaves the plate's list.
    void crustLeaves(const Skin* crust);
    // A crust has landed in its cup: the fourth sends the plate out, before it the pulse
    // starts again.
    void crustLaid();

    // ---- what shows ----------------------------------------------------------------------------
    // The mould, from loadMould to the end of the scene.
    [[nodiscard]] Mould* mould() const;
    [[nodiscard]] dv::Sprite* skinplate() const;
    // The crusts not yet laid, in the order they are laid out.
    [[nodiscard]] const std::vector<std::weak_ptr<Skin>>& skins() const { return *_skins; }
    // Crusts laid into the mould so far.
    [[nodiscard]] int skinCount() const { return _skinCount; }

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<Mould> _mould;
    std::weak_ptr<dv::Sprite> _skinplate;
    // Shared with the idle pulse, which reads the list anew at every turn.
    std::shared_ptr<std::vector<std::weak_ptr<Skin>>> _skins = std::make_shared<std::vector<std::weak_ptr<Skin>>>();
    int _skinCount = 0;
};

}  // namespace pumpkinmake
