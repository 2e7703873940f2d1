// The cutting layer's limit, and how it ends: the completion at the limit, leaving the
// scene, a layer torn down without its exit, and strokes after closeSchedule.
#include "tests/app/common/CutFruitFixture.h"

namespace cutfruittest {
namespace {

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
}  // namespace cutfruittest
