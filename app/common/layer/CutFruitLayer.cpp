#include "app/common/layer/CutFruitLayer.h"

#include <algorithm>
#include <cmath>

#include "app/common/constant/PublicMethod.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace common {

using eng::PolygonSprite;
using eng::Vec2;

namespace {

constexpr int kZ = 10;
constexpr float kWalkStep = 5;
constexpr int kWalkSteps = 500;
// Half the side of the box queried around a point, in metres.
constexpr float kQueryHalf = 0.001f;

// After every split: the loadParticle of the running scene's main layer's food, if any.
void feedbackToRunningScene(float x, float y) {
    dv::Scene* scene = dv::D::getRunningDvScene();
    auto* owner = scene ? dynamic_cast<CutFruitOwner*>(scene->getMainLayer()) : nullptr;
    if (!owner) return;
    auto fruit = owner->_cutFruit.lock();
    if (!eng::alive(fruit)) return;
    if (auto* food = dynamic_cast<CutFood*>(fruit.get())) food->loadParticle(x, y);
}

}  // namespace

CutFruitLayer::CutFruitLayer(const Params& p)
    : _layer(p.layer), _guideInfo(p.guideInfo.value_or(GuideInfo{})) {
    setClassName("CutFruitLayer");
    if (auto* node = dynamic_cast<eng::Node*>(_layer)) _layerNode = node->weak_from_this();
    if (_layer && _layerNode.expired()) eng::logLine("CutFruitLayer: the owner is not a shared node");
    PhysicsLayer::setSplitFeedback(&feedbackToRunningScene);
}

CutFruitLayer::~CutFruitLayer() {
    // Only a layer dropped without cleanup still has its world here. Its timer goes with the
    // node; the owner may be gone already, so it is left alone.
    if (_world) {
        host::settings().GLOBAL_TOUCH_LOCK = false;
        _world->destroyBody(_edge);
    }
}

CutFruitOwner* CutFruitLayer::owner() const {
    auto node = _layerNode.lock();
    return node && !node->isDestroyed() ? _layer : nullptr;
}

void CutFruitLayer::onRender() {
    SpriteTouch::onRender();
    loadRenderOtherwise();
    createPhysicalWorld();
    tick();
    loadFruit();
}

void CutFruitLayer::loadRenderOtherwise() {
    openGuide();
    _cutState = true;
    if (auto* o = owner()) _streak = o->_streak;
}

void CutFruitLayer::createPhysicalWorld() {
    CUTCOUNT = 1;
    _world = PHYSICSLAYER.initPhysics({0, 0});
    if (auto* o = owner()) o->_world = _world;
    const float x = host::settings().X_OFFSET;
    _edge = PHYSICSLAYER.createWorldEdge(*_world, {144 + x, 60}, {144 + x, 450}, {858 + x, 450}, {858 + x, 60});
    std::weak_ptr<eng::Node> self = weak();
    _scheduler = eng::Director::get().scheduler().schedule(
        [self](float) {
            // Held for the whole tick: the owner may remove the layer from cutOver.
            if (auto layer = std::static_pointer_cast<CutFruitLayer>(self.lock())) layer->tick();
        },
        0, false, self);
}

void CutFruitLayer::tick() {
    checkCut();
    if (_world) PHYSICSLAYER.tick(*_world);
}

void CutFruitLayer::loadFruit() {
    auto* o = owner();
    if (!o) return;
    auto fruit = o->loadCutFruit();
    if (fruit && !dynamic_cast<CutFood*>(fruit.get())) eng::logLine("CutFruitLayer: the food node is not a CutFood");
    _fruit = fruit;
}

void CutFruitLayer::checkCutUpTo(int limit) {
    if (!_world) return;
    if (CUTCOUNT < limit) {
        PHYSICSLAYER.checkAndSliceObjects(*_world, *this, kZ);
        return;
    }
    if (!_cutState) return;
    removeGuide();
    PHYSICSLAYER.checkAndSliceObjects(*_world, *this, kZ);
    _cutState = false;
    // Each hook runs guarded, so an error in one never leaves the completion half done.
    if (auto* o = owner()) eng::guarded("cutOver", [o] { o->cutOver(); });
    auto fruit = _fruit.lock();
    if (auto* food = eng::alive(fruit) ? dynamic_cast<CutFood*>(fruit.get()) : nullptr)
        eng::guarded("destrybodyFruit", [food] { food->destrybodyFruit(); });
    CUTCOUNT = 1;
}

void CutFruitLayer::openGuide() {
    if (_guideAction) return;
    _guideAction = dv::A::line({dv::A::delay(3), dv::A::fn([this] {
                                    // The action is this layer's: it never outlives it.
                                    if (auto fruit = _fruit.lock(); eng::alive(fruit))
                                        addHand(fruit.get(), owner(), _guideInfo.handoffset.x,
                                                _guideInfo.handoffset.y, _guideInfo.moveoffset);
                                })})
                       .at(this);
}

void CutFruitLayer::removeGuide() {
    if (_guideAction) _guideAction->stop();
    _guideAction.reset();
    if (!owner()) return;
    GuideState& slot = PMethod.of(_layerNode.lock());
    if (auto h = slot.hand.lock()) h->removeFromParent();
    slot.hand.reset();
}

void CutFruitLayer::addHand(eng::Node* node, CutFruitOwner* layer, float x, float y, Vec2 moveoffset) {
    auto* parent = dynamic_cast<eng::Node*>(layer);
    if (!eng::alive(node) || !eng::alive(parent)) return;
    auto hand = PMethod.makeHand(node, parent, x, y);
    if (!hand) return;
    // The hand's own actions never outlive it.
    dv::A::cycle(PublicMethod::dragHandCycle(hand.get(), moveoffset,
                                             {.beforeSlide = [] { dv::soundEffect::play("23709023"); }}))
        .at(hand);
}

dv::TouchBegan CutFruitLayer::onTouchBegan(float x, float y) {
    touchStartP = Vec2{x, y};
    // After closeSchedule there is no world to trace in.
    if (!_cutState || !_world) return false;
    PHYSICSLAYER.clearSlices(*_world);
    _strokeSprites.clear();
    for (b2Body* b = _world->bodyList(); b; b = b->GetNext())
        if (PolygonSprite* sprite = eng::PhysicsWorld::spriteOf(b)) _strokeSprites.push_back(sprite->weak());
    removeGuide();
    if (auto streak = _streak.lock(); eng::alive(streak)) {
        streak->reset();
        streak->setPosition(x, y);
    }
    auto rp = PHYSICSLAYER.initRayCastPoint(x, y);
    _startPoint = rp.start;
    _endPoint = rp.end;
    _startP = {x, y};
    return true;
}

dv::TouchMoved CutFruitLayer::onTouchMoved(float x, float y) {
    if (_cutState && _world) {
        if (auto streak = _streak.lock(); eng::alive(streak)) streak->setPosition(x, y);
        moveRayCastPoint({x, y});
    }
    return {};
}

void CutFruitLayer::onTouchEnded(float x, float y) {
    if (_cutState && _world) {
        const Vec2 last = _startPoint - _endPoint;
        if (last.dot(last) > 30) {
            const Vec2 s = touchStartP.value_or(_startP);
            _startPoint = _endPoint = _startP = s;
            closingCast(s, {x, y});
        }
        cutting(x, y);
        openGuide();
    }
    touchStartP.reset();
}

void CutFruitLayer::moveRayCastPoint(Vec2 p) {
    auto rp = PHYSICSLAYER.moveRayCastPoint(*_world, _raycastCallback, _startPoint, _endPoint, p.x, p.y);
    _startPoint = rp.start;
    _endPoint = rp.end;
}

void CutFruitLayer::closingCast(Vec2 start, Vec2 end) {
    // The straight cast runs beside the finger's path, not on it: on a body that holds an end
    // of the stroke it would find the entry again a little off and take it for the exit, and
    // it would cross pieces that the stroke itself has just made.
    struct Marks {
        PolygonSprite* sprite;
        bool entered, exited;
        Vec2 entry, exit;
        double time;
    };
    std::vector<Marks> kept;
    auto keep = [&kept](PolygonSprite* p) {
        if (!p || std::any_of(kept.begin(), kept.end(), [p](const Marks& m) { return m.sprite == p; })) return;
        kept.push_back({p, p->isEntered(), p->isExited(), p->getEntryPoint(), p->getExitPoint(), p->getEntryTime()});
    };
    keep(spriteAt(start));
    keep(spriteAt(end));
    for (b2Body* b = _world->bodyList(); b; b = b->GetNext()) {
        PolygonSprite* p = eng::PhysicsWorld::spriteOf(b);
        if (p && std::none_of(_strokeSprites.begin(), _strokeSprites.end(),
                              [p](const std::weak_ptr<eng::Node>& w) { return w.lock().get() == p; }))
            keep(p);
    }
    moveRayCastPoint(end + Vec2{10, 10});
    // Only rays ran meanwhile, so every kept sprite is still there.
    for (const Marks& m : kept) {
        m.sprite->setEntered(m.entered);
        m.sprite->setExited(m.exited);
        m.sprite->setEntryPoint(m.entry);
        m.sprite->setExitPoint(m.exit);
        m.sprite->setEntryTime(m.time);
    }
}

PolygonSprite* CutFruitLayer::spriteAt(Vec2 p) {
    eng::PointQueryCallback query(PhysicsLayer::toMeters(p));
    const Vec2 m = query.point(), half{kQueryHalf, kQueryHalf};
    _world->queryAABB(query, m - half, m + half);
    return query.fixture() ? eng::PhysicsWorld::spriteOf(query.fixture()->GetBody()) : nullptr;
}

void CutFruitLayer::walk(Vec2 from, Vec2 dir, const PolygonSprite& sprite) {
    for (int i = 1; i <= kWalkSteps && !sprite.isExited(); ++i)
        moveRayCastPoint(from + dir * (kWalkStep * static_cast<float>(i)));
}

void CutFruitLayer::cutting(float x, float y) {
    if (!_world) return;
    const Vec2 e{x, y};
    const Vec2 s = touchStartP.value_or(_startP);
    const Vec2 d = e - s;
    // A stroke that ends within 5 points of its start is a tap, with no direction to cut along.
    const bool moved = d.dot(d) > 25;
    const Vec2 dir = moved ? d / d.length() : Vec2{};

    if (PolygonSprite* atEnd = spriteAt(e)) {
        if (atEnd->isEntered()) {
            // The stroke went in and stopped inside: carry it on.
            if (moved) walk(e, dir, *atEnd);
        } else if (moved) {
            // Began and ended inside without crossing the outline: cut along the whole line.
            const float w = dv::V::w(), h = dv::V::h();
            Vec2 a, b;
            if (std::fabs(d.x) > std::fabs(d.y)) {
                a = {0, s.y - s.x * d.y / d.x};
                b = {w, s.y + (w - s.x) * d.y / d.x};
            } else {
                a = {s.x - s.y * d.x / d.y, 0};
                b = {s.x + (h - s.y) * d.x / d.y, h};
            }
            _world->rayCast(_raycastCallback, PhysicsLayer::toMeters(a), PhysicsLayer::toMeters(b));
            _world->rayCast(_raycastCallback, PhysicsLayer::toMeters(b), PhysicsLayer::toMeters(a));
        }
        return;
    }
    if (!moved) return;
    // Began inside and left it: the finger's own path marked where it left the body; carry
    // the stroke back from its start until it leaves on the far side. The walk starts at the
    // start, not at the end: a straight walk from the end would meet the outline again a few
    // points off a curved stroke's exit, take that for the far side and leave a sliver.
    if (PolygonSprite* atStart = spriteAt(s); atStart && atStart->isEntered()) {
        _startPoint = _endPoint = s;
        walk(s, -dir, *atStart);
    }
}

void CutFruitLayer::destroyWorld() {
    if (!_world) return;
    eng::Director::get().scheduler().unschedule(_scheduler);
    _scheduler = 0;
    host::settings().GLOBAL_TOUCH_LOCK = false;
    _world->destroyBody(_edge);
    _edge = nullptr;
    _world.reset();
}

void CutFruitLayer::closeSchedule() {
    if (!_world) return;
    const std::shared_ptr<eng::PhysicsWorld> mine = _world;
    destroyWorld();
    // Also while the owner itself is being destroyed; a newer cutting of the same owner
    // keeps its own world.
    if (!_layerNode.expired() && _layer->_world.lock() == mine) _layer->_world.reset();
}

}  // namespace common
