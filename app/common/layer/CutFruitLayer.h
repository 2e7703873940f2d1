#pragma once
// The swipe-to-cut layer of the cutting kit. Its owner (the main layer of a scene) adds it at
// z 10 when a food is to be cut. While it renders it builds a walled world without gravity,
// asks the owner for the food, and arms a hand hint; then it traces every finger stroke
// through the world with ray casts, and each frame lets PHYSICSLAYER split what a stroke
// crossed. When CUTCOUNT reaches the limit it stops cutting, tells the owner and hands the
// pieces to the food node.
//
//   class Main : public dv::Layer, public common::CutFruitOwner {
//       std::shared_ptr<eng::Node> loadCutFruit() override { ... }   // builds in _world.lock()
//       void cutOver() override { bringPlate(); }
//   };
//   common::CutFruitLayer::create({.layer = this})->to(this, 10);
//
// The owner sits at the screen origin and the layer at the owner's origin, both unscaled, so
// touches, walls, food and pieces share one frame.
#include <memory>
#include <optional>
#include <vector>

#include "app/common/layer/PhysicsLayer.h"
#include "engine/Action.h"
#include "engine/Scheduler.h"
#include "engine/nodes/MotionStreak.h"
#include "framework/Node.h"

namespace common {

// The owner's blade trail: the layer starts it afresh at each stroke and moves it with the finger.
using Streak = eng::MotionStreak;

// The food node of a cutting. It builds its slicing sprite in the owner's `_world` with
// PHYSICSLAYER and adds the sprite to the owner.
class CutFood {
public:
    virtual ~CutFood() = default;
    // Takes the pieces over once the cutting completes; the layer does nothing more with them.
    virtual void destrybodyFruit() = 0;
    // Feedback at the middle of each successful cut, in design points. None by default.
    virtual void loadParticle(float /*x*/, float /*y*/) {}
};

// What the owner of a cutting layer offers it. The owner is a node (its scene's main layer);
// after every split the feedback goes to the `_cutFruit` of the running scene's main layer.
class CutFruitOwner {
public:
    virtual ~CutFruitOwner() = default;
    // Creates the food node (a node that is also a CutFood) and returns it; called once while
    // the layer renders, after `_world` is set.
    virtual std::shared_ptr<eng::Node> loadCutFruit() = 0;
    // The owner's reaction when the cutting completes, before the food takes the pieces.
    virtual void cutOver() {}

    // The hint hand lives in the owner's one `hand` slot of the helper table
    // (PMethod.of(owner).hand), which the guide hands of PMethod use too.

    // The cutting's world: set by the layer while it renders, cleared by its closeSchedule.
    std::weak_ptr<eng::PhysicsWorld> _world;
    // The blade trail, or none; read once when the layer renders.
    std::weak_ptr<Streak> _streak;
    // The food node, which receives the split feedback.
    std::weak_ptr<eng::Node> _cutFruit;
};

class CutFruitLayer : public dv::SpriteTouch {
public:
    // Where the hint hand starts (from the food node's anchor) and how far it sweeps.
    struct GuideInfo {
        eng::Vec2 moveoffset{350, 0};
        eng::Vec2 handoffset{-150, 0};
    };
    struct Params {
        CutFruitOwner* layer = nullptr;
        std::optional<GuideInfo> guideInfo = std::nullopt;
    };

    explicit CutFruitLayer(const Params& p);
    ~CutFruitLayer() override;
    static std::shared_ptr<CutFruitLayer> create(const Params& p) { return std::make_shared<CutFruitLayer>(p); }

    void onRender() override;
    void onExitTransitionStart() override { closeSchedule(); }
    // The hand on the owner goes with the layer.
    void onDestructor() override {
        closeSchedule();
        removeGuide();
    }

    // Hint, cutting on, the owner's trail.
    void loadRenderOtherwise();
    // CUTCOUNT to 1, the world and its walls (given to the owner), the per-frame tick.
    void createPhysicalWorld();
    // checkCut, then one fixed step of the world with the sprites following their bodies.
    void tick();
    void loadFruit();
    // A slice pass while CUTCOUNT is below MAX_CUT; at the limit, completes once.
    virtual void checkCut() { checkCutUpTo(MAX_CUT); }
    // The hand hint 3 s from now, unless one is pending or shown.
    void openGuide();
    void removeGuide();
    // The hand on `layer` at the node's anchor plus (x, y), sweeping by moveoffset for ever;
    // it is the owner's `hand` of the helper table.
    void addHand(eng::Node* node, CutFruitOwner* layer, float x, float y, eng::Vec2 moveoffset);

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // Completes a stroke that ended inside a body or began inside one.
    void cutting(float x, float y);

    // Stops the tick and drops the walls and the world; a second call does nothing.
    void destroyWorld();
    // destroyWorld, and the owner forgets the world. Idempotent.
    void closeSchedule();

    // Touches begin anywhere on the screen.
    [[nodiscard]] bool hitTest(eng::Vec2) const override { return true; }

    [[nodiscard]] bool isCutting() const { return _cutState; }
    [[nodiscard]] const std::shared_ptr<eng::PhysicsWorld>& getWorld() const { return _world; }

protected:
    // checkCut against a limit of the caller's.
    void checkCutUpTo(int limit);

private:
    [[nodiscard]] CutFruitOwner* owner() const;
    // The slicing sprite whose body contains the point (design points), or null.
    [[nodiscard]] eng::PolygonSprite* spriteAt(eng::Vec2 p);
    void moveRayCastPoint(eng::Vec2 p);
    // The stroke's closing cast from its start to just past its end, leaving alone the bodies
    // that hold either end (cutting completes those) and the pieces made during the stroke.
    void closingCast(eng::Vec2 start, eng::Vec2 end);
    // Casts on from `from`, 5 points a step along `dir`, until the sprite is exited (at most 500 steps).
    void walk(eng::Vec2 from, eng::Vec2 dir, const eng::PolygonSprite& sprite);

    CutFruitOwner* _layer;
    std::weak_ptr<eng::Node> _layerNode;  // the owner as a node, to know it is still there
    GuideInfo _guideInfo;
    eng::SliceRayCastCallback _raycastCallback;
    std::shared_ptr<eng::PhysicsWorld> _world;
    b2Body* _edge = nullptr;
    eng::TimerId _scheduler = 0;
    std::weak_ptr<eng::Node> _fruit;
    bool _cutState = false;
    std::weak_ptr<Streak> _streak;
    std::optional<eng::ActionHandle> _guideAction;
    std::optional<eng::Vec2> touchStartP;
    std::vector<std::weak_ptr<eng::Node>> _strokeSprites;  // the slicing sprites when the stroke began
    eng::Vec2 _startP;
    eng::Vec2 _startPoint, _endPoint;
};

}  // namespace common
