#pragma once
// The cutting layer's test fixture: a food with the pumpkin's outline, an owner layer that
// records the kit's calls, the scene around them, and checks on strokes and pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/common/layer/CutFruitLayer.h"
#include "engine/Director.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/physics/Outline.h"
#include "engine/physics/PolygonSprite.h"
#include "framework/Framework.h"
#include "framework/SceneRegistry.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace cutfruittest {


using common::CUTCOUNT;
using common::CutFruitLayer;
using common::PHYSICSLAYER;
using eng::PolygonSprite;
using eng::Vec2;

// The pumpkin's picture (308 x 246) with its lower-left corner here: its outline spans
// x 364..660 and y 156..390, its centre is (512, 273).
constexpr Vec2 kFoodCorner{358, 150};
constexpr Vec2 kFoodCentre{512, 273};

class Food : public dv::Node, public common::CutFood {
public:
    void destrybodyFruit() override { ++destroyed; }
    void loadParticle(float x, float y) override { particles.push_back({x, y}); }
    int destroyed = 0;
    std::vector<Vec2> particles;
};

// A cutting layer torn down by its owner, not by its exit transition.
class KeptLayer : public CutFruitLayer {
public:
    using CutFruitLayer::CutFruitLayer;
    void onExitTransitionStart() override {}
};

// The owner of the test: a main layer that makes the cutting layer when it renders.
class Owner : public dv::Layer, public common::CutFruitOwner {
public:
    static inline bool keptLayer = false;      // make a KeptLayer
    static inline bool removeOnCutOver = false;  // cutOver takes the layer away

    void onRender() override {
        auto trail = eng::MotionStreak::create(0.5f, 1, 25, {255, 255, 255}, "common/light.png");
        addChild(trail, 1999);
        _streak = trail;
        cut = keptLayer ? std::make_shared<KeptLayer>(CutFruitLayer::Params{.layer = this})
                        : CutFruitLayer::create({.layer = this});
        cut->to(this, 10);
    }
    std::shared_ptr<eng::Node> loadCutFruit() override {
        ++loads;
        worldAtLoad = _world.lock().get();
        auto food = std::make_shared<Food>();
        food->to(this, 5).p(kFoodCentre);
        auto outline = common::PhysicsLayer::getVerticesByPlist("physics/pumpkin.plist", "pumpkin");
        whole = PHYSICSLAYER.createSprite(*_world.lock(), "pumpkinhandle/4.png", common::tocstrvec2(outline),
                                          static_cast<int>(outline.size()), common::BodyInfo{}, kFoodCorner);
        addChild(whole, 5);
        _cutFruit = food;
        return food;
    }
    void cutOver() override {
        ++cutOvers;
        if (removeOnCutOver) {
            cut->closeSchedule();
            cut->removeFromParent();
        }
    }

    std::shared_ptr<CutFruitLayer> cut;
    std::shared_ptr<PolygonSprite> whole;
    eng::PhysicsWorld* worldAtLoad = nullptr;
    int loads = 0, cutOvers = 0;
};

class CutScene : public dv::Scene {
public:
    explicit CutScene(const dv::Params& p) : Scene(p) {}
    std::vector<std::string> getLayerNames() const override { return {"main"}; }
};

class CutFruit : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        old = dv::registerScene("cutfruittest", dv::sceneEntry<CutScene, Owner>());
        enterCutting();
    }
    // Shows a fresh cutting scene; its owner builds the cutting layer as it renders.
    void enterCutting() {
        eng::Director::get().runWithScene(dv::createScene("cutfruittest"));
        owner = dv::D::getRunningDvScene()->getMainLayer<Owner>();
        ASSERT_TRUE(owner && owner->cut);
        step();
    }
    void TearDown() override {
        kit::Fixture::TearDown();
        Owner::keptLayer = Owner::removeOnCutOver = false;
        dv::restoreScene("cutfruittest", std::move(old));
    }

    // The owner's one guide-hand slot.
    std::shared_ptr<eng::Node> hand() const { return common::PMethod.of(owner).hand.lock(); }
    Food& food() const { return *std::static_pointer_cast<Food>(owner->_cutFruit.lock()); }
    std::vector<PolygonSprite*> pieces() const {
        std::vector<PolygonSprite*> out;
        for (auto& c : owner->cut->getChildren())
            if (auto* p = dynamic_cast<PolygonSprite*>(c.get())) out.push_back(p);
        return out;
    }
    // A stroke: down at a, moves of at most `stepPoints` to b (one frame each), up at b.
    void stroke(Vec2 a, Vec2 b, float stepPoints = 10) {
        int n = std::max(1, static_cast<int>(std::ceil(a.distance(b) / stepPoints)));
        drag(a, b, n);
    }

    std::optional<dv::SceneEntry> old;
    Owner* owner = nullptr;
};

// Whether p lies on the line through a and b, within a point.
inline ::testing::AssertionResult onLine(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float off = std::fabs(d.cross(p - a)) / d.length();
    if (off <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") lies " << off << " points off the stroke";
}

inline float areaOf(const PolygonSprite* p) { return eng::outlineDoubleArea(p->getOutline()) / 2; }

}  // namespace cutfruittest
