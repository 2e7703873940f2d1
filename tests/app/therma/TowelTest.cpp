// The towel popup: opening and its first half second, the folds and their gates, the hint,
// the second towel's slide, and the towels flying onto the heads.
#include <gtest/gtest.h>

#include "app/therma/node/Popframe.h"
#include "app/therma/node/Towel.h"
#include "framework/Screen.h"
#include "tests/app/therma/ThermaFixture.h"

namespace therma::test {
namespace {

using eng::Vec2;

class Towels : public ThermaFixture {
protected:
    [[nodiscard]] static Towel* towel() { return thermaplay::Road::towel(); }
    [[nodiscard]] static bool hinted() { return eng::alive(common::PMethod.of(main()).hand); }
    // Start stage 2: the popup opens 3 s after the pan's wait.
    bool toPopup() {
        if (!toQuick({.stage = 2})) return false;
        return advanceUntil([] { return main()->towels().towelFrameCount() == 1; }, 4);
    }
    bool toFirstFold() { return toPopup() && advanceUntil([] { return !main()->towels().towelFrameLock(); }, 1); }
    // A swipe from the towel's centre; true when the touch was taken (the towel was free and
    // locked itself for it).
    bool swipe(Vec2 by) {
        const Vec2 at = center(towel());
        const bool free = !towel()->_isLock && !main()->towels().towelFrameLock();
        down(0, at);
        step();
        const bool taken = free && towel()->_isLock;
        for (int i = 1; i <= 5; ++i) {
            move(0, at + by * (static_cast<float>(i) / 5));
            step();
        }
        up(0, at + by);
        step();
        return taken;
    }
    // Waits for the fold's frames, then for the towel to take touches again.
    bool settle() {
        return advanceUntil([] { return towel() && !towel()->_isLock && !main()->towels().towelFrameLock(); }, 3);
    }
};

TEST_F(Towels, ThePopupOpensDimmedAndTakesNoTouchInItsFirstHalfSecond) {
    ASSERT_TRUE(toPopup());
    Main* m = main();
    auto* frame = m->frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->z(), 200);
    EXPECT_FLOAT_EQ(frame->scale(), 0);
    auto* dim = m->mask();
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->z(), 199);
    EXPECT_FALSE(swipe({0, 100}));
    EXPECT_EQ(towel()->_stage, 1);
    advance(0.25f - 6.0f / 60);
    EXPECT_EQ(dim->opacity(), 180);
    EXPECT_NEAR(frame->scale(), 1, 0.1f);
    ASSERT_TRUE(advanceUntil([] { return !main()->towels().towelFrameLock(); }, 0.5f));
    EXPECT_EQ(played("v237189"), 1);
    EXPECT_TRUE(hinted());
    EXPECT_EQ(frame->p(), (Vec2{dv::V::w_2(), 240 + Y()}));
}

TEST_F(Towels, ThirtyPointsFoldNothingThirtyOneFoldAndTheAxisMustBeRight) {
    struct Case {
        int fold;       // the towel is brought to this fold first
        Vec2 swipe;
        bool folds;
        const char* effect;
    };
    const Case cases[] = {
        {1, {0, 30}, false, nullptr},    {1, {0, 31}, true, "sfx23727010"}, {1, {0, -31}, true, "sfx23727011"},
        {1, {300, 0}, false, nullptr},   {2, {0, -31}, true, "sfx23727011"}, {3, {0, 200}, false, nullptr},
        {3, {-30, 0}, false, nullptr},   {3, {31, 0}, true, "sfx23727012"},  {4, {-31, 0}, true, "sfx23727013"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fold " + std::to_string(c.fold) + " swipe " + std::to_string(c.swipe.x) + "," +
                     std::to_string(c.swipe.y));
        eng::Director::reset();
        ASSERT_TRUE(toFirstFold());
        const Vec2 folds[] = {{0, 80}, {0, -80}, {80, 0}};
        for (int f = 1; f < c.fold; ++f) {
            ASSERT_TRUE(swipe(folds[f - 1]));
            ASSERT_TRUE(settle());
        }
        clearSounds();
        ASSERT_TRUE(swipe(c.swipe));
        advance(1);
        EXPECT_EQ(towel()->_stage, c.folds ? c.fold + 1 : c.fold);
        if (c.effect) {
            EXPECT_EQ(played(c.effect), 1);
        }
        for (const char* e : {"sfx23727010", "sfx23727011", "sfx23727012", "sfx23727013"}) {
            if (!c.effect || std::string(e) != c.effect) {
                EXPECT_EQ(played(e), 0) << e;
            }
        }
        // A touch without a fold brings the hint back and frees the towel.
        if (!c.folds) {
            EXPECT_TRUE(hinted());
            EXPECT_FALSE(towel()->_isLock);
        }
    }
}

TEST_F(Towels, OneFoldPerTouchAndANewTouchWaitsForTheFrames) {
    ASSERT_TRUE(toFirstFold());
    const Vec2 at = center(towel());
    down(0, at);
    step();
    EXPECT_FALSE(hinted());  // the hand goes at the touch
    for (int i = 1; i <= 20; ++i) {
        move(0, at + Vec2{0, 20.0f * static_cast<float>(i)});
        step();
    }
    advance(1);  // the frames of fold 1 have ended; the finger is still down
    EXPECT_EQ(towel()->_stage, 2);
    move(0, at + Vec2{0, -300});
    step();
    advance(1);
    EXPECT_EQ(towel()->_stage, 2);
    up(0, at + Vec2{0, -300});
    step();
    // Fold 2 by a new touch; during its frames the next touch is refused.
    ASSERT_TRUE(swipe({0, -80}));
    EXPECT_TRUE(towel()->_isLock);
    EXPECT_FALSE(swipe({0, -80}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(towel()->_stage, 3);
    // After fold 2 the towel went 30 lower.
    EXPECT_NEAR(towel()->py(), 170, 0.01f);
}

TEST_F(Towels, TowelOneLeavesLeftTowelTwoSlidesInLockedThenBothFlyToTheHeads) {
    ASSERT_TRUE(toFirstFold());
    const Vec2 folds[] = {{0, 80}, {0, -80}, {80, 0}, {-80, 0}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(swipe(folds[i]));
        if (i < 3) {
            ASSERT_TRUE(settle());
        }
    }
    Towel* first = live(main()->towels().towelTable()[0]);
    ASSERT_TRUE(advanceUntil([] { return main()->towels().towelTable().size() == 2; }, 3));
    EXPECT_LT(first->worldpoint().x, 0);
    EXPECT_EQ(played("sfx23727014"), 1);
    EXPECT_EQ(played("sfx23727015"), 1);
    EXPECT_TRUE(main()->towels().towelFrameLock());
    EXPECT_FALSE(swipe({0, 80}));
    EXPECT_EQ(towel()->_stage, 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(towel()->px(), main()->frame()->cw() / 2);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(swipe(folds[i]));
        if (i < 3) {
            ASSERT_TRUE(settle());
        }
    }
    // The last fold's frames, then the towels go onto the heads and the popup closes.
    Towel* second = towel();
    ASSERT_TRUE(advanceUntil([&] { return first->getParent() == main(); }, 1));
    EXPECT_EQ(first->z(), 300);
    auto* dim = main()->mask();
    EXPECT_EQ(dim, nullptr);
    advance(0.5f);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_NEAR(first->px(), 325 + X(), 0.01f);
    EXPECT_NEAR(first->py(), 180, 0.01f);
    EXPECT_FLOAT_EQ(first->scale(), 0.4f);
    EXPECT_NEAR(second->px(), 590 + X(), 0.01f);
    EXPECT_NEAR(second->py(), 264, 0.01f);
    EXPECT_FLOAT_EQ(second->scale(), 0.5f);
    EXPECT_EQ(first->getFile(), "therma/towel/020.png");
    EXPECT_TRUE(pobo()->getBone("fpb1_mao").isShown());
    EXPECT_FALSE(pobo()->getBone("fpb1_hy").isShown());
    EXPECT_EQ(pobo()->currentClip(), "fpb_rcfk5");
    EXPECT_TRUE(mom()->getBone("npb_yumao").isShown());
    EXPECT_EQ(main()->frame(), nullptr);
    // 1 s after her towel the mother calls towelFinish; 2 s later the hunger talk.
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Hunger; }, 4));
    EXPECT_EQ(played("v237190"), 1);
}

}  // namespace
}  // namespace therma::test
