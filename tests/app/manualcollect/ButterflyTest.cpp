// The dead-leaf butterfly: its way-point lists, its flight and facing, and the withered leaf
// it drops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "framework/Screen.h"
#include "tests/app/manualcollect/CollectKit.h"

namespace manualcollect::test {
namespace {

class Butterfly : public CollectFixture {
protected:
    // Plays seeds until the butterfly lies on the spot; false when none of 300 does.
    bool toButterflyOn(int posid) {
        for (uint64_t seed = 1; seed < 300; ++seed) {
            eng::Director::reset();
            eng::rng().seed(seed);
            enter();
            if (butterfly() && butterfly()->_posid == posid) {
                if (!advanceUntil([] { return main()->stage() == Stage::FirstGuide && guided(); }, 15)) return false;
                clearFirstGuide();
                return true;
            }
        }
        return false;
    }
};

TEST_F(Butterfly, ListsShiftTheirInnerPointsButNotTheStartOrTheExit) {
    struct Case {
        float width, xOffset;
    };
    for (const Case c : {Case{1024, 0}, Case{1324, 150}}) {
        SCOPED_TRACE("X_OFFSET " + std::to_string(c.xOffset));
        eng::Director::get().setVisibleSize({c.width, 768});
        host::settings().X_OFFSET = c.xOffset;
        const Vec2 p{123, 45};
        for (int k = 1; k <= 9; ++k) {
            auto path = butterflyPath(k, p);
            EXPECT_EQ(path.front(), p);
            if (k <= 5) {
                EXPECT_EQ(path.back(), (Vec2{dv::V::w() + 100, 250})) << "list " << k;
                EXPECT_EQ(path[path.size() - 2], (Vec2{dv::V::w() + c.xOffset, 157})) << "list " << k;
            } else {
                EXPECT_FLOAT_EQ(path.back().x, -100) << "list " << k;
            }
        }
        EXPECT_EQ(butterflyPath(3, p)[1], (Vec2{542 + c.xOffset, 157}));
        EXPECT_EQ(butterflyPath(8, p)[1], (Vec2{601 + c.xOffset, 152}));
        EXPECT_EQ(butterflyPath(1, p).size(), 14u);
        EXPECT_EQ(butterflyPath(6, p).size(), 16u);
        EXPECT_EQ(butterflyPath(9, p).back(), (Vec2{-100, 290}));
    }
    host::settings().X_OFFSET = 0;
}

TEST_F(Butterfly, OnSpotThreeItFliesListThreeToTheRightFacingItsWay) {
    ASSERT_TRUE(toButterflyOn(3));
    Leaf* b = butterfly();
    const auto path = butterflyPath(3, b->p());
    eng::Mixer::get().clearHistory();
    tap(center(b));
    EXPECT_EQ(played("v237152"), 1);
    EXPECT_EQ(played("sfx23721008"), 1);
    // It does not follow a finger: a drag from it moves nothing but the flight.
    float lastX = b->px();
    int wrongFacing = 0;
    for (int i = 0; i < 3 * 60; ++i) {
        step();
        const float x = b->px();
        // The facing is checked every 1/30 s, so allow the frame between checks.
        if (i % 2 == 1 && x != lastX && b->flipX() != (x > lastX) && std::abs(x - lastX) > 1) ++wrongFacing;
        lastX = x;
    }
    advance(0.2f);
    EXPECT_EQ(b->p(), path.back());
    EXPECT_GT(b->px(), dv::V::w());
    EXPECT_LE(wrongFacing, 6);
}

TEST_F(Butterfly, OnSpotEightItFliesListEightToTheLeft) {
    ASSERT_TRUE(toButterflyOn(8));
    Leaf* b = butterfly();
    const auto path = butterflyPath(8, b->p());
    drag(center(b), {100, 100}, 10);
    advance(3.2f);
    EXPECT_EQ(b->p(), path.back());
    EXPECT_EQ(b->p(), (Vec2{-100, 340}));
    EXPECT_FALSE(b->flipX());
}

TEST_F(Butterfly, TheCarriedLeafRisesFallsBackAndIsThenAWitheredLeaf) {
    toFirstGuide();
    Leaf* b = butterfly();
    // Before the first guide has gone the butterfly takes no touch.
    tap(center(b));
    EXPECT_EQ(b->numberOfRunningActions() > 0, true);
    EXPECT_FALSE(b->_touchLock);
    clearFirstGuide();

    auto carried = b->_leaf.lock();
    ASSERT_TRUE(carried);
    down(0, center(b));
    step();
    EXPECT_EQ(carried->getParent(), main());
    advance(0.3f - kit::kFrame);
    const Vec2 top = carried->p();
    // It takes no touch on the way down.
    up(0, center(b));
    step();
    down(1, center(carried.get()));
    step();
    EXPECT_FALSE(carried->_landed);
    up(1, center(carried.get()));
    step();
    // Back on the ground 200 points lower, at 200 points a second (1 s after the rise).
    std::vector<Vec2> path;
    for (int i = 0; i < 120 && !carried->_landed; ++i) {
        path.push_back(carried->p());
        step();
    }
    ASSERT_TRUE(carried->_landed);
    const Vec2 q = carried->_iniP;
    EXPECT_NEAR(top.x, q.x, 0.5f);
    EXPECT_NEAR(top.y, q.y + 200, 0.5f);
    // The fall reaches the ground 1 s after the top (three frames passed before the path).
    size_t down = 0;
    while (down < path.size() && std::abs(path[down].y - q.y) > 0.01f) ++down;
    EXPECT_NEAR(static_cast<float>(down + 3) * kit::kFrame, 1.0f, 1.5f * kit::kFrame);
    EXPECT_EQ(carried->_type, Leaf::Withered);
    EXPECT_EQ(carried->_id, 6);

    eng::Mixer::get().clearHistory();
    dropAt(carried.get(), zoneCentre());
    step();
    EXPECT_EQ(played("v237150"), 1);
    EXPECT_EQ(played("sfx23721004"), 1);
    advance(1);
    EXPECT_FLOAT_EQ(carried->py(), -200);
    EXPECT_EQ(main()->collectCount(), 0);
}

}  // namespace
}  // namespace manualcollect::test
