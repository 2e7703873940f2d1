/*
 * Peels a potato with simulated touches and checks where the peeler stands, how much of each skin
 * strip still shows and when the peeler refuses a finger. Every test enters the scene with start
 * 4, and strokes begin at the peeler's present centre, so they work on whichever strip it waits
 * at. The peeler locks itself once a strip is nearly done and moves on by itself. A test must
 * therefore let time pass until the lock is off before it strokes again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/node/Knife.h"
#include "app/warmsoupmake/node/Peelpotato.h"
#include "engine/gfx/Texture.h"
#include "tests/app/warmsoupmake/SoupKit.h"

namespace {

using eng::Vec2;
using warmsoupmake::Knife;
using warmsoupmake::kKnifeStrips;
using warmsoupmake::Peelpotato;

// The node pointers belong to the scene entered last. A test that enters again has to look up the
// nodes it uses anew, as the X4 test does for the potato.
class Peel : public soupkit::Fixture {
protected:
    void SetUp() override {
        soupkit::Fixture::SetUp();
        enter(4);
        potato = findOf<Peelpotato>();
        knife = findOf<Knife>();
        // Has to be fatal: the next line dereferences the peeler, and after a fatal failure in
        // SetUp gtest does not run the test body.
        ASSERT_TRUE(potato && knife);
        ASSERT_FALSE(knife->_lock) << "entered";
    }
    [[nodiscard]] std::string curl() const { return knife->_outSkin->getTexture()->name; }
    // 100 is a whole strip and 0 a bare one. Strips count from 1 here while kKnifeStrips counts
    // from 0, so strip 1 runs along kKnifeStrips[0].
    [[nodiscard]] float bar(int strip) const { return potato->skin(strip)->getPercentage(); }
    // One stroke from the peeler's middle by dx, in moves of `stepX`.
    void stroke(float dx, float stepX = 5) {
        const Vec2 from = center(knife);
        down(0, from);
        step();
        // Rounded up so that no move is longer than stepX and the last one ends exactly at dx: 200
        // gives 40 moves of 5, -80 gives 16 moves of -5. With dx 0 the loop is skipped, so nothing
        // is divided by zero.
        const int n = static_cast<int>(std::ceil(std::fabs(dx) / stepX));
        for (int i = 1; i <= n; ++i) {
            move(0, from + Vec2{dx * static_cast<float>(i) / static_cast<float>(n), 0});
            step();
        }
        up(0, from + Vec2{dx, 0});
        step();
    }
    // Peels the present strip and waits until the peeler is ready again (or out of sight).
    void peelStrip() {
        // Long enough to finish the strip before the finger lifts; the moves left over do nothing
        // because the touch has ended by then.
        stroke(200);
        advance(1.5f);
    }

    Peelpotato* potato = nullptr;
    Knife* knife = nullptr;
};

TEST_F(Peel, DraggingThePeelerLeftDoesNothingNotEvenTheScrape) {
    const Vec2 at = knife->getPosition();
    ASSERT_EQ(at, kKnifeStrips[0].headPos);
    watchSounds();
    stroke(-80);
    EXPECT_EQ(knife->getPosition(), at);
    EXPECT_FLOAT_EQ(bar(1), 100);
    EXPECT_EQ(heardCount("sfx23728016"), 0);
    EXPECT_FALSE(knife->_outSkin->isVisible());
    // Right, then back left within the same touch: it stays where it got to.
    const Vec2 from = center(knife);
    down(0, from);
    step();
    move(0, from + Vec2{40, 0});
    step();
    // The finger is now 30 behind its furthest point and 25 off the line, and the peeler takes
    // over neither.
    move(0, from + Vec2{10, 25});
    step();
    EXPECT_FLOAT_EQ(knife->px(), at.x + 40);
    EXPECT_FLOAT_EQ(knife->py(), at.y) << "held on the strip's line";
    // One scrape for the whole touch, although the finger moved twice.
    EXPECT_EQ(heardCount("sfx23728016"), 1);
    up(0, from);
    step();
}

TEST_F(Peel, AStripIsFinishedAtSixSeventhsAndTheTouchEndsThere) {
    const auto& s = kKnifeStrips[0];
    const Vec2 from = center(knife);
    down(0, from);
    step();
    bool finished = false;
    for (float dx = 4; dx <= 200 && !finished; dx += 4) {
        move(0, from + Vec2{dx, 0});
        step();
        // The expected values are worked out anew from the strip's table. The peeler stops at
        // tailX, and f is the part of totalDis covered. At f = 0.5 the bar shows 50 and the curl
        // is picture floor(3.5) + 1 = 4; the picture number never passes 7.
        const float x = std::min(s.headPos.x + dx, s.tailX);
        const float f = (x - s.headPos.x) / s.totalDis;
        const int n = std::min(7, static_cast<int>(std::floor(7 * f)) + 1);
        EXPECT_NEAR(bar(1), 100 - 100 * f, 1e-3f) << "at dx " << dx;
        EXPECT_EQ(curl(), "warmsoupmake/potato/framepeel/frame_" + std::to_string(n) + ".png");
        finished = f >= 6.0f / 7;
        EXPECT_EQ(knife->_lock, finished) << "at dx " << dx;
        if (finished) {
            // The strip ends on the first move at or past six sevenths, so the bar may lie below a
            // seventh by up to one move of 4 units, which is the tolerance.
            EXPECT_NEAR(bar(1), 100.0f / 7, 4 * 100 / s.totalDis) << "a seventh still shows";
        } else {
            EXPECT_FLOAT_EQ(knife->px(), x);
        }
    }
    // Makes sure the loop ended because the strip was finished and not because dx ran out at 200.
    ASSERT_TRUE(finished);
    // The same finger goes on: the touch has ended, so nothing more is peeled by it, also once
    // the peeler waits at the second strip.
    for (int i = 0; i < 120; ++i) {
        move(0, from + Vec2{200.0f + static_cast<float>(i), -50});
        step();
    }
    EXPECT_FLOAT_EQ(bar(1), 0);
    // _count is one ahead of the strips finished, and _skinIndex is the strip to peel next.
    EXPECT_EQ(knife->_count, 2);
    EXPECT_EQ(knife->_skinIndex, 2);
    EXPECT_FALSE(knife->_lock);
    EXPECT_NEAR(knife->px(), kKnifeStrips[1].headPos.x, 1e-4f);
    EXPECT_NEAR(knife->py(), kKnifeStrips[1].headPos.y, 1e-4f);
    EXPECT_FLOAT_EQ(bar(2), 100);
    EXPECT_EQ(curl(), "warmsoupmake/potato/framepeel/frame_1.png");
    EXPECT_FALSE(knife->_outSkin->isVisible());
    up(0, from);
    step();
}

TEST_F(Peel, ALiftMidStripLeavesThePeelerAndTheBarAndTheNextTouchGoesOn) {
    stroke(60);
    const float x = knife->px(), left = bar(1);
    EXPECT_FLOAT_EQ(x, kKnifeStrips[0].headPos.x + 60);
    advance(1);
    EXPECT_FLOAT_EQ(knife->px(), x);
    EXPECT_FLOAT_EQ(bar(1), left);
    // Starts from the peeler's new centre, so the 20 adds to the 60 already peeled.
    stroke(20);
    EXPECT_FLOAT_EQ(knife->px(), x + 20);
    EXPECT_LT(bar(1), left);
}

TEST_F(Peel, ThreeStripsASideWithTheFlipBetweenThenTheCutting) {
    for (int strip = 1; strip <= 3; ++strip) {
        ASSERT_EQ(knife->_skinIndex, strip);
        peelStrip();
        EXPECT_EQ(knife->_count, strip + 1);
        // The third bar is left out because the flip that follows fills all three again.
        if (strip < 3) {
            EXPECT_FLOAT_EQ(bar(strip), 0);
        }
    }
    // Off in 0.5 s, then the flip of 0.6 s.
    advance(0.5f);
    // The peeler left after the third strip and the potato flipped: whole skin, strip 1 again.
    for (int strip = 1; strip <= 3; ++strip) EXPECT_FLOAT_EQ(bar(strip), 100);
    EXPECT_EQ(potato->getTexture()->name, "warmsoupmake/UI/potato2.png");
    // _count runs on across both sides, from 1 to 7, while _skinIndex starts again at 1 after the
    // flip.
    EXPECT_EQ(knife->_count, 4);
    EXPECT_EQ(knife->_skinIndex, 1);
    // One bare side is not enough: no cutting yet, and food 4 stays in the list until the second
    // side is done.
    EXPECT_FALSE(findOf<warmsoupmake::Cut>());
    EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 3, 4}));
    advance(1);
    ASSERT_FALSE(knife->_lock);
    EXPECT_NEAR(knife->px(), kKnifeStrips[0].headPos.x, 1e-4f);
    EXPECT_NEAR(knife->py(), kKnifeStrips[0].headPos.y, 1e-4f);
    for (int strip = 1; strip <= 3; ++strip) peelStrip();
    advance(0.5f);
    // Both sides done: the potato hides and its cutting starts.
    EXPECT_EQ(knife->_count, 7);
    EXPECT_FALSE(potato->isVisible());
    EXPECT_GT(knife->px(), 512) << "out of sight";
    EXPECT_TRUE(findOf<warmsoupmake::Cut>());
    EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(knife->_particle);
}

TEST_F(Peel, OnAnX4TheStripsSitAtTheirSecondPlaces) {
    for (const char* model : {"desktop", "x4"}) {
        SCOPED_TRACE(model);
        // Set before entering, so that the potato made by this entry is placed for this model.
        host::settings().DEVICE_MODEL = model;
        enter(4);
        potato = findOf<Peelpotato>();
        ASSERT_TRUE(potato);
        const bool x4 = std::string(model) == "x4";
        for (int strip = 1; strip <= 3; ++strip) {
            const auto& row = warmsoupmake::kPeelStrips[static_cast<size_t>(strip - 1)];
            EXPECT_EQ(potato->skin(strip)->getPosition(), x4 ? row.offsetX4 : row.offset);
            EXPECT_EQ(potato->skin(strip)->getAnchorPoint(), (Vec2{0, 0}));
            EXPECT_FLOAT_EQ(potato->skin(strip)->getScale(), 1.025f);
        }
    }
}

}  // namespace
