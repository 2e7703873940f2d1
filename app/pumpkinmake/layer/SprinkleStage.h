#pragma once
// The main layer's sprinkles and finale: the side panel with the three bottles slides in;
// while a bottle is held the outlines of the unfinished cups blink after 2 s (one outline
// guide at a time); once every cup holds `_maxnum` sprinkles the bottle of the last one
// leaves, then the panel, then the mould shows the pie and the scene enters "pumpkinoven".
// The main layer owns it:
//
//   m->sprinkles().loadUI();
#include <memory>

#include "engine/Action.h"

namespace pumpkinmake {

class Main;
class UI;

class SprinkleStage {
public:
    explicit SprinkleStage(Main& main) : main_(main) {}
    SprinkleStage(const SprinkleStage&) = delete;
    SprinkleStage& operator=(const SprinkleStage&) = delete;

    void loadUI();
    // Every cup holds at least _maxnum sprinkles.
    [[nodiscard]] bool isfinish() const;
    // The outline guide 2 s from now, unless one is pending or has fired.
    void guideAction();
    void stopGuideAction();

    // ---- called by the bottles and the sprinkles -------------------------------------------------
    // The bottle picked up last (`_condiId`).
    void bottlePicked(int id) { _condiId = id; }
    // True for the one sprinkle that finds the pie complete; every later call answers false,
    // so the road to "pumpkinoven" is taken once.
    [[nodiscard]] bool claimFinish();

    // ---- what shows ------------------------------------------------------------------------------
    [[nodiscard]] UI* ui() const;
    // Sprinkles each cup needs (20).
    [[nodiscard]] int maxnum() const { return _maxnum; }
    // A sprinkle has found the pie complete and sent its bottle out.
    [[nodiscard]] bool icingOut() const { return _icingOut; }
    // For a benchmark that measures the sprinkling: a count no pie reaches.
    void setMaxnum(int n) { _maxnum = n; }

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<UI> _ui;
    int _maxnum = 20;
    int _condiId = 0;
    eng::ActionHandle _guideAction;
    bool _hasGuideAction = false;  // the outline guide is pending or has fired
    bool _icingOut = false;
};

}  // namespace pumpkinmake
