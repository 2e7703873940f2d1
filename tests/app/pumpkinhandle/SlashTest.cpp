#include <gtest/gtest.h>

#include "tests/app/pumpkinhandle/HandleKit.h"

namespace {

using eng::Vec2;
using pumpkinhandle::Stage;

class PumpkinSlash : public handlekit::Fixture {};

// A stroke on the pumpkin, road a: dx points to the right of where it began.
TEST_F(PumpkinSlash, OnThePumpkinMoreThanThirtyPointsOpensAtOnceAndThirtyBringTheLineBack) {
    struct Case {
        float dx;
        bool opens;
    };
    for (const Case c : {Case{30, false}, Case{31, true}, Case{-31, true}}) {
        SCOPED_TRACE(c.dx);
        enter();
        const Vec2 at = center(pumpkin());
        down(0, at);
        step();
        EXPECT_FALSE(lineShown()) << "the line goes at the touch";
        EXPECT_TRUE(main->isTouchInPumpkin());
        move(0, at + Vec2{c.dx, 0});
        step();
        EXPECT_EQ(pumpkin()->_isbroken, c.opens) << "before the finger lifts";
        EXPECT_EQ(main->stage() == Stage::LidOff, c.opens);
        up(0, at + Vec2{c.dx, 0});
        step();
        EXPECT_FALSE(main->isTouchInPumpkin());
        if (!c.opens) {
            // The line is back, still clear; it starts to show 0.5 s later.
            ASSERT_TRUE(lineShown());
            auto line = pumpkin()->_cutline.lock();
            advance(0.45f);
            EXPECT_EQ(line->getOpacity(), 0);
            advance(0.2f);
            EXPECT_GT(line->getOpacity(), 0);
            // The pumpkin takes the next touch.
            drag(at, at + Vec2{40, 0}, 4);
            EXPECT_TRUE(pumpkin()->_isbroken);
        } else {
            EXPECT_FALSE(lineShown());
            EXPECT_TRUE(pumpkin()->_islock) << "it stays locked after the stroke that opened it";
            // The lid leaves in 0.9 s and the spoon comes.
            eng::Mixer::get().clearHistory();
            advance(1.0f);
            EXPECT_EQ(played("sfx23723002"), 1) << "the lid's pop";
            EXPECT_EQ(main->stage(), Stage::Spoon);
        }
    }
}

TEST_F(PumpkinSlash, ThroughTheZoneEveryStrokeIsMeasuredFromTheFirstEntry) {
    enter();
    // The zone reaches 20 points further left than the pumpkin: strokes start left of both.
    const eng::Rect box = pumpkin()->getWorldBoundingBox();
    const eng::Rect zoneBox = road.live(main->_linemask)->getWorldBoundingBox();
    ASSERT_LT(zoneBox.minX(), box.minX());
    const Vec2 entry{zoneBox.minX() + 10, zoneBox.midY()};
    const float outside = box.minX() - 40;
    // Stroke 1 comes in from the left, below the zone, and moves 20 points inside it.
    down(0, {outside, entry.y - 60});
    step();
    move(0, entry);
    step();
    EXPECT_TRUE(main->_moveInPumpkin);
    EXPECT_FLOAT_EQ(pumpkin()->_beginp, entry.x);
    move(0, entry + Vec2{20, 0});
    step();
    up(0, entry + Vec2{20, 0});
    step();
    EXPECT_FALSE(pumpkin()->_isbroken);
    EXPECT_TRUE(lineShown()) << "the line comes back at the end";
    // Stroke 2 enters the zone 40 points right of stroke 1's entry: open at once.
    down(1, {outside, entry.y + 90});
    step();
    move(1, entry + Vec2{40, 0});
    step();
    EXPECT_TRUE(pumpkin()->_isbroken);
    up(1, entry + Vec2{40, 0});
    step();
}

TEST_F(PumpkinSlash, AVerticalStrokeNeverOpensByEitherRoad) {
    enter();
    const Vec2 c = center(pumpkin());
    drag(c + Vec2{0, 80}, c - Vec2{0, 80}, 16);
    drag(zone() + Vec2{0, 120}, zone() - Vec2{0, 120}, 24);
    advance(0.2f);
    EXPECT_FALSE(pumpkin()->_isbroken);
    EXPECT_EQ(main->stage(), Stage::Slashing);
    EXPECT_TRUE(lineShown());
}

TEST_F(PumpkinSlash, ASecondFingerIsRefusedWhileOneHoldsThePumpkin) {
    enter();
    const Vec2 c = center(pumpkin());
    down(0, c);
    step();
    // Finger 1 sweeps 200 points through the zone.
    const Vec2 z = zone();
    down(1, z + Vec2{-100, -60});
    step();
    for (int i = 0; i <= 10; ++i) {
        move(1, z + Vec2{-100 + 20.0f * static_cast<float>(i), 0});
        step();
    }
    up(1, z + Vec2{100, 0});
    step();
    EXPECT_FALSE(main->_moveInPumpkin);
    EXPECT_FALSE(pumpkin()->_isbroken);
    up(0, c);
    step();
    EXPECT_FALSE(main->isTouchInPumpkin());
}

TEST_F(PumpkinSlash, TouchesBeforeThePumpkinHasLandedDoNothingAndTheTrailStaysPut) {
    enter(false);
    auto streak = main->_streak.lock();
    ASSERT_TRUE(streak);
    const Vec2 rest = streak->getPosition();
    // The intro's hand-over: then the pumpkin is jumping in for 0.3 s.
    for (int f = 0; f < 60 * 30 && pumpkin()->numberOfRunningActions() == 0; ++f) step();
    ASSERT_FALSE(main->_starplay);
    advance(0.2f);
    ASSERT_FALSE(main->_starplay);
    const Vec2 c = center(pumpkin());
    down(0, c);
    step();
    move(0, c + Vec2{80, 0});
    step();
    EXPECT_FALSE(pumpkin()->_isbroken);
    EXPECT_EQ(streak->getPosition(), rest);
    for (int i = 1; i <= 6; ++i) {
        move(0, c + Vec2{80.0f + 30.0f * static_cast<float>(i), 0});
        step();
    }
    up(0, c + Vec2{260, 0});
    step();
    EXPECT_TRUE(main->_starplay) << "landed meanwhile";
    EXPECT_FALSE(pumpkin()->_isbroken) << "a touch taken before the landing opens nothing";
    EXPECT_FALSE(pumpkin()->_islock);
}

}  // namespace
