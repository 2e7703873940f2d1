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

namespace {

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
        CUTCOUNT = 1;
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
        CUTCOUNT = 1;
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
::testing::AssertionResult onLine(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float off = std::fabs(d.cross(p - a)) / d.length();
    if (off <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") lies " << off << " points off the stroke";
}

float areaOf(const PolygonSprite* p) { return eng::outlineDoubleArea(p->getOutline()) / 2; }

TEST_F(CutFruit, RenderingBuildsTheWalledWorldForTheOwnerAndAsksForTheFoodOnce) {
    host::settings().X_OFFSET = 20;
    CUTCOUNT = 4;  // a cutting left midway
    enterCutting();
    EXPECT_EQ(CUTCOUNT, 1);
    EXPECT_EQ(owner->loads, 1);
    EXPECT_EQ(owner->cut->getLocalZOrder(), 10);
    EXPECT_TRUE(owner->cut->isCutting());
    ASSERT_TRUE(owner->cut->getWorld());
    // The owner's world was set before the food was asked for.
    EXPECT_EQ(owner->worldAtLoad, owner->cut->getWorld().get());
    EXPECT_EQ(owner->_world.lock(), owner->cut->getWorld());

    // Four walls on the rectangle (164, 60)..(878, 450), moved by X_OFFSET.
    std::vector<std::pair<Vec2, Vec2>> walls;
    for (b2Body* b = owner->cut->getWorld()->bodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_staticBody)
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                auto* e = static_cast<b2EdgeShape*>(f->GetShape());
                walls.push_back({eng::fromB2(e->m_vertex1) * 32, eng::fromB2(e->m_vertex2) * 32});
            }
    std::sort(walls.begin(), walls.end(), [](auto& a, auto& b) {
        return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) < std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
    });
    std::vector<std::pair<Vec2, Vec2>> want{{{164, 60}, {164, 450}}, {{164, 60}, {878, 60}},
                                            {{164, 450}, {878, 450}}, {{878, 450}, {878, 60}}};
    ASSERT_EQ(walls.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(walls[i].first.x, want[i].first.x, 1e-3f);
        EXPECT_NEAR(walls[i].first.y, want[i].first.y, 1e-3f);
        EXPECT_NEAR(walls[i].second.x, want[i].second.x, 1e-3f);
        EXPECT_NEAR(walls[i].second.y, want[i].second.y, 1e-3f);
    }
}

TEST_F(CutFruit, ASwipeFromOutsideToOutsideSplitsOnceAtTheNextTickAndPushesThePiecesApart) {
    const Vec2 from{300, 280}, to{720, 280};
    down(0, from);
    step();
    // Moves of 10 points: the far side of the outline (x 659) is crossed by the move to 660,
    // and the slice pass of that very frame makes the cut.
    for (float x = 310; x <= 720; x += 10) {
        move(0, {x, 280});
        step();
        ASSERT_EQ(CUTCOUNT, x < 660 ? 1 : 2) << "after the move to x " << x;
    }
    up(0, to);
    step();
    // The blade trail ran along the stroke; the next stroke starts it afresh at its finger.
    auto* trail = findOf<eng::MotionStreak>(owner);
    ASSERT_TRUE(trail);
    EXPECT_GT(trail->points().size(), 10u);
    down(0, {100, 100});
    step();
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points().front().position, (Vec2{100, 100}));
    up(0, {100, 100});
    step();
    advance(1);

    EXPECT_EQ(CUTCOUNT, 2);
    auto ps = pieces();
    ASSERT_EQ(ps.size(), 2u);
    // Feedback once, at the middle of the cut, through the running scene's main layer.
    ASSERT_EQ(food().particles.size(), 1u);
    EXPECT_NEAR(food().particles[0].x, 512, 1);
    EXPECT_NEAR(food().particles[0].y, 280, 1);
    // The whole food is parked without a body; the two pieces make it up.
    EXPECT_EQ(owner->whole->getPosition(), (Vec2{-10012, -10012}));
    EXPECT_EQ(owner->whole->getBody(), nullptr);
    EXPECT_NEAR(areaOf(ps[0]) + areaOf(ps[1]), areaOf(owner->whole.get()), 1e-2f);
    // Damping 10, and pushed apart across the cut: the upper piece has risen, the lower sunk.
    for (auto* p : ps) {
        ASSERT_TRUE(p->getBody());
        EXPECT_EQ(p->getBody()->GetLinearDamping(), 10);
        EXPECT_EQ(p->getBody()->GetAngularDamping(), 10);
        EXPECT_EQ(p->getLocalZOrder(), 10);
        bool upper = eng::fromB2(p->getBody()->GetWorldCenter()).y * 32 > 280;
        if (upper) EXPECT_GT(p->getPosition().y, kFoodCorner.y + 3);
        else EXPECT_LT(p->getPosition().y, kFoodCorner.y - 3);
    }
}

TEST_F(CutFruit, AStrokeWithAnEndInsideTheFoodIsCarriedAcrossIt) {
    struct Case {
        const char* what;
        Vec2 from, to;
    } cases[] = {
        {"stops inside: walks on", {300, 200}, {500, 260}},
        {"begins inside: walks back", {520, 300}, {720, 380}},
        {"both ends inside: one screen-wide cut", {450, 200}, {560, 340}},
        {"both ends inside, steep", {500, 200}, {530, 340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enterCutting();
        ASSERT_EQ(CUTCOUNT, 1);
        const float whole = areaOf(owner->whole.get());
        int n = static_cast<int>(std::ceil(c.from.distance(c.to) / 10));
        down(0, c.from);
        step();
        for (int i = 1; i <= n; ++i) {
            move(0, c.from + (c.to - c.from) * (static_cast<float>(i) / n));
            step();
        }
        EXPECT_EQ(CUTCOUNT, 1) << "nothing is cut before the finger lifts";
        up(0, c.to);
        step();
        EXPECT_EQ(CUTCOUNT, 2);
        auto ps = pieces();
        ASSERT_EQ(ps.size(), 2u);
        // One cut right through the food along the stroke's line.
        ASSERT_EQ(food().particles.size(), 1u);
        EXPECT_TRUE(onLine(food().particles[0], c.from, c.to));
        EXPECT_NEAR(areaOf(ps[0]) + areaOf(ps[1]), whole, 1e-2f);
        EXPECT_GT(std::min(areaOf(ps[0]), areaOf(ps[1])), whole / 5);
    }
}

// Strokes as a child draws them: 260 points long, bowed sideways by `bulge` points at the
// middle, a move every 10 points. Each kind of stroke from five points inside the food in
// eight directions, and each cuts the food in two.
TEST_F(CutFruit, CurvedStrokesCutLikeStraightOnesWhereverTheyBeginOrEnd) {
    const Vec2 inside[] = {{512, 273}, {460, 240}, {570, 300}, {480, 320}, {550, 220}};
    enum Kind { BeginsInside, EndsInside, Crosses };
    for (Kind kind : {BeginsInside, EndsInside, Crosses}) {
        for (float bulge : {0.0f, 3.0f, 6.0f, 10.0f, 15.0f}) {
            int cut = 0;
            std::string missed;
            for (Vec2 p : inside) {
                for (int k = 0; k < 8; ++k) {
                    const float a = static_cast<float>(k) * 3.14159265f / 4;
                    const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
                    Vec2 from = p, to = p + dir * 260;
                    if (kind == EndsInside) std::swap(from, to);
                    if (kind == Crosses) from = p - dir * 260;
                    enterCutting();
                    const float whole = areaOf(owner->whole.get());
                    const int n = static_cast<int>(std::ceil(from.distance(to) / 10));
                    down(0, from);
                    step();
                    Vec2 at = from;
                    for (int i = 1; i <= n; ++i) {
                        const float t = static_cast<float>(i) / static_cast<float>(n);
                        at = from + (to - from) * t + side * (bulge * std::sin(3.14159265f * t));
                        move(0, at);
                        step();
                    }
                    up(0, at);
                    step();
                    auto ps = pieces();
                    const bool two = CUTCOUNT == 2 && ps.size() == 2u;
                    if (two && std::fabs(areaOf(ps[0]) + areaOf(ps[1]) - whole) < 1e-2f) {
                        ++cut;
                    } else {
                        missed += " (" + std::to_string(static_cast<int>(p.x)) + "," +
                                  std::to_string(static_cast<int>(p.y)) + ") at " + std::to_string(k * 45) + ";";
                    }
                }
            }
            EXPECT_EQ(cut, 40) << "kind " << kind << ", bulge " << bulge << ": missed" << missed;
        }
    }
}

TEST_F(CutFruit, TheHintSweepsAfterThreeSecondsAndATapCutsNothingAndBringsItBack) {
    EXPECT_FALSE(hand());
    advance(2.9f);
    EXPECT_FALSE(hand());
    advance(0.2f);
    auto shown = std::dynamic_pointer_cast<eng::Sprite>(hand());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getParent(), owner);
    EXPECT_EQ(shown->getLocalZOrder(), 6000);
    EXPECT_EQ(shown->getAnchorPoint(), (Vec2{0.1f, 0.8f}));
    // 150 points left of the food node, starting its press.
    EXPECT_NEAR(shown->getPosition().x, kFoodCentre.x - 150, 11);
    EXPECT_NEAR(shown->getPosition().y, kFoodCentre.y, 11);
    // Pressed and swept 350 points to the right.
    advance(0.3f + 0.5f + 0.8f);
    EXPECT_NEAR(shown->getPosition().x, kFoodCentre.x - 150 - 10 + 350, 2);
    EXPECT_NEAR(shown->getPosition().y, kFoodCentre.y + 10, 2);
    EXPECT_EQ(shown->getFile(), "common/guide/hand_3.png");
    advance(0.55f);
    EXPECT_EQ(shown->getFile(), "common/guide/hand_1.png");
    EXPECT_FALSE(shown->isVisible());

    auto* trail = findOf<eng::MotionStreak>(owner);
    ASSERT_TRUE(trail);
    down(0, kFoodCentre);
    step();
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_EQ(trail->getPosition(), kFoodCentre);
    move(0, kFoodCentre + Vec2{3, 0});  // no cast within 5 points
    step();
    EXPECT_EQ(trail->getPosition(), (kFoodCentre + Vec2{3, 0}));
    up(0, (kFoodCentre + Vec2{3, 0}));
    step();
    EXPECT_FALSE(hand());
    EXPECT_EQ(CUTCOUNT, 1);
    EXPECT_TRUE(pieces().empty());
    EXPECT_TRUE(owner->whole->getBody());

    advance(2.9f);
    EXPECT_FALSE(hand());
    advance(0.2f);
    EXPECT_TRUE(hand());
}

TEST_F(CutFruit, TheHintHandIsTheOwnersOneGuideHand) {
    advance(3.1f);
    auto shown = hand();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getParent(), owner);
    // The scene's own guide removal takes the cutting hint away too: no hand stays on screen.
    common::PMethod.removeGuide(owner);
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_FALSE(hand());
    advance(5);
    EXPECT_FALSE(hand()) << "the hint stays armed: no second hand before the next stroke";
    for (auto* s : findAllOf<eng::Sprite>(owner))
        EXPECT_NE(s->getFile().rfind("common/guide/hand_", 0), 0u) << "a hand is left on screen";

    // A stroke re-arms it; the hand comes back 3 s later, in the same slot.
    tap(100, 100);
    advance(3.1f);
    ASSERT_TRUE(hand());
    EXPECT_EQ(hand()->getParent(), owner);
    // A guide hand the scene makes on the owner takes the slot; the layer's next stroke
    // removes the hand in the slot.
    auto sceneHand = common::PMethod.addHandMove(owner->whole, owner, 0, 0, {100, 0});
    ASSERT_TRUE(sceneHand);
    EXPECT_EQ(hand(), sceneHand);
    tap(100, 100);
    EXPECT_TRUE(sceneHand->isDestroyed());
    common::PMethod.removeGuide(owner);
}

TEST_F(CutFruit, TheLimitCompletesOnceAtTheNextTickEvenWhenTwoSplitsLandInOneFrame) {
    struct Case {
        const char* what;
        bool bothLower;        // the last stroke cuts both lower middle pieces in one frame
        bool removeOnCutOver;  // the owner takes the layer away in cutOver
        int peak;              // CUTCOUNT after the last stroke's splits
    } cases[] = {
        {"the fifth split", false, false, 6},
        {"the fifth and sixth split in one frame", true, false, 7},
        {"the owner removes the layer in cutOver", false, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Owner::removeOnCutOver = c.removeOnCutOver;
        enterCutting();
        auto cut = owner->cut;
        // Four splits: down the middle, then the left and right halves above y 340, and the
        // left one again at y 220 (the last three end inside their piece).
        stroke({512, 430}, {512, 110});
        stroke({300, 340}, {480, 340});
        stroke({720, 340}, {545, 340});
        stroke({300, 220}, {480, 220});
        ASSERT_EQ(CUTCOUNT, 5);
        ASSERT_EQ(pieces().size(), 5u);
        EXPECT_TRUE(cut->isCutting());

        struct Frame {
            int count, cutOvers, destroyed;
        };
        std::vector<Frame> frames;
        auto watch = [&] {
            step();
            frames.push_back({CUTCOUNT, owner->cutOvers, food().destroyed});
        };
        if (c.bothLower) {
            // One move across both middle pieces on the left and right.
            down(0, {300, 280});
            watch();
            move(0, {720, 280});
            watch();
            up(0, {720, 280});
            watch();
        } else {
            down(0, {300, 280});
            watch();
            for (float x = 310; x <= 480; x += 10) {
                move(0, {x, 280});
                watch();
            }
            up(0, {480, 280});
            watch();
        }
        for (int i = 0; i < 3; ++i) watch();

        auto peak = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.count > 5; });
        ASSERT_NE(peak, frames.end());
        EXPECT_EQ(peak->count, c.peak);
        EXPECT_EQ(peak->cutOvers, 0);
        ASSERT_NE(peak + 1, frames.end());
        // The next tick completes, once.
        EXPECT_EQ(peak[1].count, 1);
        EXPECT_EQ(peak[1].cutOvers, 1);
        EXPECT_EQ(peak[1].destroyed, 1);
        EXPECT_EQ(frames.back().cutOvers, 1);
        EXPECT_EQ(frames.back().destroyed, 1);
        EXPECT_FALSE(cut->isCutting());

        // Cutting is off: a new swipe is refused, and the hint that the last stroke armed is gone.
        const size_t piecesNow = cut->getChildren().size();
        stroke({300, 380}, {720, 380});
        advance(4);
        EXPECT_EQ(CUTCOUNT, 1);
        EXPECT_EQ(cut->getChildren().size(), piecesNow);
        EXPECT_FALSE(hand());
        EXPECT_EQ(owner->cutOvers, 1);
        EXPECT_EQ(food().destroyed, 1);
        if (c.removeOnCutOver) {
            EXPECT_TRUE(cut->isDestroyed());
            EXPECT_FALSE(cut->getWorld());
        }
    }
}

TEST_F(CutFruit, LeavingTheSceneStopsTheTickAndDropsTheWorld) {
    stroke({300, 280}, {720, 280});
    ASSERT_EQ(pieces().size(), 2u);
    auto scene = eng::Director::get().runningScenePtr();  // keeps the owner for the checks
    auto cut = owner->cut;
    auto held = cut->getWorld();  // as a food node might still hold it
    std::weak_ptr<eng::PhysicsWorld> world = held;
    host::settings().GLOBAL_TOUCH_LOCK = true;

    eng::Director::get().replaceScene(eng::Scene::create());
    step();
    EXPECT_FALSE(cut->getWorld());
    EXPECT_FALSE(owner->_world.lock());
    EXPECT_FALSE(host::settings().GLOBAL_TOUCH_LOCK);
    held.reset();
    EXPECT_TRUE(world.expired());
    // The pieces keep their outlines to draw, and no body.
    for (auto* p : pieces()) {
        EXPECT_EQ(p->getBody(), nullptr);
        EXPECT_GE(p->getOutline().size(), 3u);
    }
    // A second call does nothing.
    host::settings().GLOBAL_TOUCH_LOCK = true;
    cut->closeSchedule();
    EXPECT_TRUE(host::settings().GLOBAL_TOUCH_LOCK);

    // A new cutting counts from 1 again.
    CUTCOUNT = 3;
    enterCutting();
    EXPECT_EQ(CUTCOUNT, 1);
}

TEST_F(CutFruit, ALayerTornDownWithoutItsExitTransitionStillStopsWhenItGoes) {
    Owner::keptLayer = true;
    enterCutting();
    auto cut = owner->cut;  // the layer object outlives its removal here
    std::weak_ptr<eng::PhysicsWorld> world = cut->getWorld();
    ASSERT_FALSE(world.expired());
    // The owner forgets to call closeSchedule before it removes the layer.
    cut->removeFromParent();
    EXPECT_TRUE(world.expired());
    EXPECT_FALSE(cut->getWorld());
    EXPECT_TRUE(owner->_world.expired());
    // The food's sprite outlived the world and lost its body with it.
    EXPECT_EQ(owner->whole->getBody(), nullptr);
    advance(0.5f);
    EXPECT_EQ(CUTCOUNT, 1);
}

TEST_F(CutFruit, AfterCloseScheduleTheStillShownLayerRefusesStrokesAndTakesItsHandAlongWhenItGoes) {
    owner->cut->closeSchedule();
    stroke({300, 280}, {720, 280});
    advance(4);
    EXPECT_EQ(CUTCOUNT, 1);
    EXPECT_TRUE(pieces().empty());
    // The hint armed while rendering still shows, on the owner, until the layer goes.
    auto shown = hand();
    ASSERT_TRUE(shown);
    owner->cut->removeFromParent();
    EXPECT_TRUE(shown->isDestroyed());
    EXPECT_FALSE(hand());
}

}  // namespace
