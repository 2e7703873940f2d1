#pragma once
// The pumpkin opening scene's main layer, the hub of its stages:
//
//   intro gameStart -> startPlay: the pumpkin jumps onto the board, the dashed line blinks
//   -> a horizontal slash of more than 30 points (on the pumpkin, or through the swipe zone)
//   -> broken: the lid pops off -> loadSpoon -> three scoops -> loadSmoke -> loadCutLayer
//   -> five splits on the cutting kit -> cutOver: loadPlate -> the pile is dragged and let go
//   -> showBlock: five pieces drop onto the plate -> plateOut -> "pumpkincook"
//
// Stage nodes keep this layer as `_layer` and call the operations below by name. Node fields
// are weak handles: test them with eng::alive before use.
#include <memory>
#include <vector>

#include "app/common/layer/CutFruitLayer.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/Sound.h"

namespace pumpkinhandle {

class Block;
class Cutfruit;
class Pumpkin;
class Spoon;

enum class Stage { Waiting, Slashing, LidOff, Spoon, Scooping, Smoke, Cutting, Gathering, Pile, PlateShow };

class Main : public dv::LayerTouch, public common::CutFruitOwner {
public:
    Main();

    void onRender() override;

    // Called once by the intro when it ends: the pumpkin comes, then the play starts.
    void startPlay();
    // The lid has left: the spoon comes.
    void loadSpoon();
    // The smoke hides the pumpkin: the cutting kit starts.
    void loadCutLayer();
    std::shared_ptr<eng::Node> loadCutFruit() override;
    void cutOver() override;
    void loadPlate();
    // The pile has landed on the plate: the five pieces drop onto it, then the plate leaves.
    void showBlock();
    void plateOut();

    // Road b: a stroke that starts off the pumpkin and crosses the swipe zone.
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    [[nodiscard]] bool inSwipeZone(eng::Vec2 p) const;

    // The blade trail starts afresh at the finger / follows it, while it is open.
    void streakTo(eng::Vec2 p, bool fresh);

    // The pumpkin holds a touch of its own (set at its touch-began, cleared at its touch-end);
    // while it does, the layer's own stroke is refused.
    void setTouchInPumpkin(bool held) { _isTouchInPumpkin = held; }
    [[nodiscard]] bool isTouchInPumpkin() const { return _isTouchInPumpkin; }
    // The lid has risen: the blade trail no longer follows the finger.
    void closeStreak() { _streakopen = false; }
    // The spoon's voice has started; the smoke cuts it off (stopSpoonVoice).
    void setSpoonVoice(dv::SoundHandle voice) { _spoonVoice = voice; }
    void stopSpoonVoice();
    [[nodiscard]] dv::SoundHandle spoonVoice() const { return _spoonVoice; }

    [[nodiscard]] Stage stage() const { return _stage; }
    void setStage(Stage s) { _stage = s; }

    bool _starplay = false;
    bool _moveInPumpkin = false;
    std::weak_ptr<dv::ColorNode> _linemask;
    std::weak_ptr<dv::Sprite> _plank;
    std::weak_ptr<Pumpkin> _pumpkin;
    std::weak_ptr<Spoon> _spoon;
    std::weak_ptr<common::CutFruitLayer> _cutFruitLayer;
    std::weak_ptr<dv::Sprite> _plate;
    std::vector<std::weak_ptr<Block>> _foodTab;

private:
    bool _streakopen = false;
    bool _isTouchInPumpkin = false;
    dv::SoundHandle _spoonVoice = 0;
    Stage _stage = Stage::Waiting;
    bool _blocksShown = false;
};

}  // namespace pumpkinhandle
