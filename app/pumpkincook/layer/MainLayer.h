#pragma once
// The steaming scene's main layer and its cooking timer:
//
//   the plate slides in -> dropped in the drop zone it jumps into the pot -> the lid lands:
//   hand on the switch, empty bar -> a press lights the fire: cooking (12 ticks of 0.5 s, the
//   bar fills in 6 s) -> a press at 73 per cent or less puts it out (pause), the next lights it
//   again (a fresh run) -> a press above 73 per cent finishes: the lid flies off, the plate is
//   shown in the middle -> 2 s later "pumpkinmake"
//
// Ticks of a run: 2 bubbles; 4 light rattle, drops, puffs, jiggle; 6 steam and its sound,
// cooked pieces; 8 strong rattle; 12 the hand on the switch. Node fields are weak handles.
#include <memory>
#include <optional>

#include "engine/Action.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/Sound.h"

namespace pumpkincook {

class Bar;
class Cloud;
class Pot;
class Stove;

enum class Stage { PlateComing, PlateFree, InPot, Ready, Lit, Paused, Done, Finished };

class Main : public dv::LayerTouch {
public:
    Main();

    void onRender() override;
    // No timer, fire, steam or lid sound outlives the scene.
    void onExitTransitionStart() override;
    // The layer takes the touches no node takes, and does nothing with them.
    dv::TouchBegan onTouchBegan(float, float) override { return true; }

    // A fresh cooking run; called by the stove at every lighting.
    void cooking();
    void tick(int t);
    void pauseCooking();
    void resumeCooking();
    void cookfinish();
    void stopCooking();
    void subsectionEffect(int index);
    void stopSubsectionEffect();
    void loadProgressBar();
    void loadButtonGuide();
    void closeButtonGuide();
    void addHand(eng::Node* node);
    [[nodiscard]] bool isBarInHot() const;
    void loadMask();

    // The switch refuses presses while the stove is locked: before the lid is on, and while the
    // switch frames run (a finishing press is still taken, see isBarInHot).
    void lockStove() { _stoveLock = true; }
    void unlockStove() { _stoveLock = false; }
    [[nodiscard]] bool stoveLocked() const { return _stoveLock; }
    // The lid's first light rattle starts its rattle sound, once per scene.
    void startLidSound();
    // The steam stops: its sound fades to silence in 0.2 s (run on `by`) and is forgotten.
    void fadeGasSound(eng::Node* by);

    [[nodiscard]] Stage stage() const { return _stage; }
    void setStage(Stage s) { _stage = s; }
    // Ticks of the running cooking run so far (0 before the first).
    [[nodiscard]] int ticks() const { return _tick; }

    bool _cookingOver = false;
    std::optional<eng::ActionHandle> _cookingTimer;
    dv::SoundHandle _handle = 0;
    std::weak_ptr<dv::Sprite> _hand;
    std::weak_ptr<Bar> _progressBar;
    std::weak_ptr<Pot> _pot;
    std::weak_ptr<Stove> _stove;
    std::weak_ptr<Cloud> _plate;
    std::weak_ptr<dv::ColorNode> _mask;

private:
    bool _stoveLock = true;
    dv::SoundHandle _gasSound = 0;
    dv::SoundHandle _lidSound = 0;
    Stage _stage = Stage::PlateComing;
    int _tick = 0;
    bool _barStarted = false;
};

}  // namespace pumpkincook
