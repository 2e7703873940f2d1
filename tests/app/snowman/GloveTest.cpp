// Gloves: a glove is worn when dragged to within 210 of the current hand's outline, and a
// miss flies it home, locked until it is there.
#include <gtest/gtest.h>

#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/snowman/node/Glove.h"
#include "app/snowman/node/Glovewindows.h"
#include "framework/Points.h"
#include "host/Settings.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class Gloves : public SnowmanFixture {
protected:
    // Starts at the gloves stage and waits until glove 2 rests, free to drag.
    void readyGlove() {
        enter({.quickType = 3});
        ASSERT_TRUE(advanceUntil(
            [&] {
                auto* p = findOf<Glovewindows>();
                return p && !p->_glove[1]->_lock;
            },
            10));
    }
    [[nodiscard]] Glovewindows* popup() const { return findOf<Glovewindows>(); }
    [[nodiscard]] Glove* glove(int i) const { return popup()->_glove[static_cast<size_t>(i - 1)].get(); }
    [[nodiscard]] Vec2 outline(int hand) const { return popup()->_dottedlinePos[static_cast<size_t>(hand - 1)]; }

    void grab(int i) { holdTool(glove(i)); }
    // Moves the finger so that the glove's finger-derived place is `place` (popup frame).
    void moveGloveTo(Vec2 place) { moveToolTo(place); }
};

struct ReachCase {
    float distance;
    Vec2 direction;
    bool worn;
};

TEST_F(Gloves, WornWithin210OfTheOutlineAtOnceElseFliesHome) {
    const ReachCase cases[] = {
        {0, {1, 0}, true},         {150, {0.6f, 0.8f}, true}, {209.5f, {1, 0}, true}, {209.5f, {0, 1}, true},
        {210.5f, {1, 0}, false},   {210.5f, {0, 1}, false},   {300, {0.6f, 0.8f}, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        readyGlove();
        eng::Mixer::get().clearHistory();
        grab(2);
        moveGloveTo(outline(2) + c.direction * c.distance);
        EXPECT_EQ(glove(2)->_lock, c.worn);
        if (c.worn) {
            // The touch has ended: the glove goes to the hand's wear point whatever the
            // finger does next.
            moveGloveTo(outline(2) + Vec2{400, 0});
            release();
            advance(0.35f);
            EXPECT_EQ(glove(2)->p(), (Vec2{-140, 52}));
            EXPECT_FALSE(glove(2)->isVisible());
            advance(0.6f);
            EXPECT_TRUE(popup()->_finishGlove[1].back->isVisible());
            EXPECT_EQ(popup()->_index, 1);
            EXPECT_EQ(played("sfx23726018"), 0);
        } else {
            release();
            EXPECT_EQ(played("sfx23726018"), 1);
            EXPECT_TRUE(glove(2)->_lock);
            advance(0.35f);
            EXPECT_EQ(glove(2)->p(), glove(2)->_startPoint);
            EXPECT_FALSE(glove(2)->_lock);
            EXPECT_EQ(popup()->_index, 2);
            // The outline keeps blinking after a miss.
            EXPECT_TRUE(popup()->_dottedline[1]->isVisible());
            EXPECT_GT(popup()->_dottedline[1]->numberOfRunningActions(), 0u);
        }
        eng::Director::reset();
    }
}

TEST_F(Gloves, AMissedGloveIsLockedUntilItIsHome) {
    readyGlove();
    grab(2);
    moveGloveTo(outline(2) + Vec2{0, 300});
    release();
    advance(0.15f);
    // On its way home: a touch on it is taken by the popup and does nothing.
    eng::Mixer::get().clearHistory();
    const Vec2 flying = glove(2)->p();
    tap(center(glove(2)));
    EXPECT_EQ(played("sfx23726017"), 0);
    EXPECT_FLOAT_EQ(glove(2)->scale(), 0.7f);
    advance(0.2f);
    EXPECT_NE(glove(2)->p(), flying);
    EXPECT_EQ(glove(2)->p(), glove(2)->_startPoint);
    // Home again: it can be dragged and worn.
    grab(2);
    EXPECT_EQ(played("sfx23726017"), 1);
    moveGloveTo(outline(2));
    EXPECT_TRUE(glove(2)->_lock);
}

TEST_F(Gloves, OnlyTheCurrentHandCounts) {
    readyGlove();
    grab(2);
    moveGloveTo(outline(1));
    EXPECT_FALSE(glove(2)->_lock);
    release();
    advance(0.35f);
    EXPECT_EQ(glove(2)->p(), glove(2)->_startPoint);
    EXPECT_FALSE(popup()->_finishGlove[0].back->isVisible());
    EXPECT_FALSE(popup()->_finishGlove[1].back->isVisible());
}

TEST_F(Gloves, AGloveWornOnReleaseStopsItsIdlePulse) {
    readyGlove();
    grab(2);
    // Below the screen: the finger's place stays far from the outline, while the glove is
    // kept on the screen, within reach of it.
    moveGloveTo(glove(2)->p() + Vec2{0, -380});
    moveGloveTo({outline(2).x, -380});
    ASSERT_FALSE(glove(2)->_lock);
    ASSERT_LE(dv::PT::distance(glove(2)->p(), outline(2)), 210.0f);
    release();
    EXPECT_TRUE(glove(2)->_lock);
    advance(1);
    EXPECT_EQ(popup()->_index, 1);
    // Well past the pulse's 3 s wait, the worn glove keeps its wearing scale.
    EXPECT_FALSE(common::PMethod.of(glove(2))._guideAction.has_value());
    for (int i = 0; i < 60 * 8; ++i) {
        step();
        ASSERT_FLOAT_EQ(glove(2)->scale(), 0.9f) << "after " << i << " frames";
    }
}

// A resting glove waits on the popup, not beside it: at the design width wholly inside the
// popup's picture, and on a 16:9 screen at least with its middle on it.
TEST_F(Gloves, TheRestingGloveLiesOnThePopup) {
    struct Case {
        float width, xOffset;
        bool whole;
    };
    const Case cases[] = {{960, 0, true}, {1024, 32, true}, {1138, 89, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        eng::Director::reset();
        eng::Director::get().setVisibleSize({c.width, 640});
        host::settings().X_OFFSET = c.xOffset;
        readyGlove();
        const eng::Rect box = popup()->getWorldBoundingBox();
        const eng::Rect g = glove(2)->getWorldBoundingBox();
        EXPECT_TRUE(box.contains(center(glove(2))));
        if (c.whole) {
            EXPECT_GE(g.minX(), box.minX());
            EXPECT_LE(g.maxX(), box.maxX());
            EXPECT_GE(g.minY(), box.minY());
            EXPECT_LE(g.maxY(), box.maxY());
        }
    }
    host::settings().X_OFFSET = 0;
}

TEST_F(Gloves, RestPointMovesLeftOnWideScreens) {
    struct Case {
        float width, xOffset;
        float restX;
    };
    const Case cases[] = {{1024, 0, 512 - 120}, {1100, 38, 550 - 120}, {1144, 60, 572 - 150}, {1280, 128, 640 - 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        eng::Director::reset();
        eng::Director::get().setVisibleSize({c.width, 768});
        host::settings().X_OFFSET = c.xOffset;
        readyGlove();
        EXPECT_EQ(glove(2)->_startPoint, (Vec2{c.restX, 0}));
        EXPECT_EQ(glove(1)->_startPoint, (Vec2{c.restX, 0}));
        EXPECT_EQ(glove(2)->p(), glove(2)->_startPoint);
        EXPECT_EQ(glove(1)->_enterPos, (Vec2{c.width / 2 + 120, 0}));
    }
    host::settings().X_OFFSET = 0;
}

}  // namespace
}  // namespace snowman::test
