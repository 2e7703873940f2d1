#pragma once
// A flavour item of the menu. The child drags it out: flavours 1, 2 and 5 are bottles that
// pour by themselves once brought to the pot (or let go anywhere); 3 and 4 are shakers that
// turn over above the pot and shake one to three times. A shaker let go before a shake has
// completed goes back into the menu; one let go after a completed shake leaves and counts.
//
// While a flavour is taken, the other items of its menu and the tick button take no touches,
// so nothing can end the stage under a bottle still in the hand. A shaker's timed steps run
// on its container, which is removed with its grains when the shaker is done or put back.
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/P.h"

namespace warmsoupmake {

class Main;
class Ui;

struct UiflavourParams {
    Ui* parent = nullptr;
    Main* main = nullptr;
    int id = 1;
};

class Uiflavour : public dv::SpriteTouch {
public:
    using Params = UiflavourParams;
    explicit Uiflavour(const Params& params);
    static std::shared_ptr<Uiflavour> create(const Params& params) { return std::make_shared<Uiflavour>(params); }

    // The shaking box in the view node, ends included.
    static constexpr float kBoxMinX = -160, kBoxMaxX = 118, kBoxMinY = 50, kBoxMaxY = 263;
    // A bottle pours, and a shaker turns over, once the finger's screen x is potLine() or
    // less: 583 on the design screen, moved by X_OFFSET with the pot, so the line keeps its
    // place right of the pot's middle at every window width.
    static constexpr float kPotX = 583;
    [[nodiscard]] static float potLine();

    void click(float x, float y);
    void createNewNode(float x, float y);
    void flavourMove();
    void grainFlip();
    void grainReturn();
    void grainParticle();
    [[nodiscard]] static bool isinPot(eng::Vec2 point);
    void foodVoice(int id);

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    // Where the item is: in the menu; in the hand; on its way out (it counts); going back.
    enum class Hold { Idle, Held, Leaving, Returning };
    [[nodiscard]] Hold hold() const { return _hold; }
    // Taken out of the menu and not yet finished or put back.
    [[nodiscard]] bool isTaken() const { return _hold != Hold::Idle; }

    Ui* _parent;  // the menu outlives its items
    Main* _main;  // the main layer outlives the menu
    int _typeId;
    std::string _path;
    bool _isGrain;
    std::shared_ptr<eng::Node> _flavour;  // the bottle, or the shaker's container
    std::shared_ptr<dv::Sprite> _flavourimage;
    eng::Vec2 _initPos;
    bool _isFliped = false;
    int _times = 0;
    bool _isGrainEnough = false;
    bool _isGrainOver = false;
    std::weak_ptr<dv::Particle> _particle;

private:
    [[nodiscard]] std::weak_ptr<Uiflavour> weakSelf();
    [[nodiscard]] eng::Vec2 toView(float x, float y) const;
    // The finger left a shaker: it leaves (a shake completed) or goes back into the menu.
    void releaseGrain();
    // Counts the flavour as done: the tick button and the menu are given back, the main layer
    // is told, and the bottle or container goes.
    void finish();
    // The tick button takes no touches while the flavour is taken.
    void holdTick();
    void releaseTick();

    Hold _hold = Hold::Idle;
    bool _finished = false;  // the flavour counted (once)
    bool _tickHeld = false;  // this item unbound the tick button
    eng::ActionHandle _shakeAct;
};

}  // namespace warmsoupmake
