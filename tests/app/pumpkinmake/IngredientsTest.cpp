// The ingredients, one at a time, and the egg.
#include <gtest/gtest.h>

#include "app/common/constant/PublicMethod.h"
#include "engine/audio/Mixer.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "tests/app/pumpkinmake/MakeKit.h"

namespace {

using pumpkinmake::Stage;

// Starts each test in the ingredients stage with the opening over, the plate in place and the
// mixer's history empty.
class Ingredients : public makekit::Fixture {
protected:
    void SetUp() override {
        makekit::Fixture::SetUp();
        start();
    }
    // Kept apart from SetUp so that a test can begin the scene afresh for each row of a table.
    void start() {
        enter();
        ASSERT_TRUE(until([&] { return main->stage() == Stage::Ingredients; }, 3));
        // The stage begins while the plate is still sliding in. Drags aim at an ingredient's
        // centre at that moment, so the plate has to be at rest first.
        advance(0.6f);
        // Cleared last, so that heard() leaves out the sounds of the opening.
        eng::Mixer::get().clearHistory();
    }
    // Drags the ingredient onto the bowl and lets go there.
    void pour(const char* name) { road.drag(center(Road::ingredient(name)), Road::bowlZone(), 6); }
};

TEST_F(Ingredients, OneAtATimeUntilTheFirstStartsToSlideOut) {
    auto* milk = Road::ingredient("milk");
    auto* flour = Road::ingredient("flour");
    down(0, center(milk));
    step();
    EXPECT_TRUE(main->ingredients().isPlateLock());
    // A held ingredient is moved from the plate to the main layer. The parent therefore tells
    // whether a touch was accepted: the flour below still belongs to the plate.
    EXPECT_EQ(milk->getParent(), main);
    down(1, center(flour));
    step();
    up(1, center(flour));
    step();
    EXPECT_EQ(flour->getParent(), main->ingredients().plate());  // refused while the milk is held
    move(0, Road::bowlZone());
    step();
    up(0, Road::bowlZone());
    step();
    // Pouring: still refused.
    advance(2.2f);
    EXPECT_FALSE(milk->_isLock);
    road.drag(center(flour), Road::bowlZone(), 4);
    // Still 1, the milk alone: the flour dragged over during the pour was not added.
    EXPECT_EQ(main->ingredients().addCount(), 1);
    ASSERT_TRUE(until([&] { return milk->_isLock; }, 1));
    EXPECT_FALSE(main->ingredients().isPlateLock());  // sliding out: the next is accepted
    pour("flour");
    advance(0.35f);  // to its pour place
    EXPECT_EQ(main->ingredients().addCount(), 2);
}

TEST_F(Ingredients, TheNextVoiceOnlyWhenTheLastHasEnded) {
    struct Row {
        double milkVoice;
        int flourVoices;
    };
    // The milk takes over 2 s to pour, so a 1 s voice has ended when the flour goes in and the
    // flour's is heard. A 30 s voice is still running, and the flour is poured without one.
    for (const Row& r : {Row{1.0, 1}, Row{30.0, 0}}) {
        SCOPED_TRACE(r.milkVoice);
        start();
        // Set after start() and before the pour that plays the clip.
        eng::Mixer::get().setLength("v237165", r.milkVoice);
        auto* milk = Road::ingredient("milk");
        pour("milk");
        advance(0.35f);
        EXPECT_EQ(heard("v237165"), 1);
        ASSERT_TRUE(until([&] { return milk->_isLock; }, 4));
        pour("flour");
        advance(0.35f);
        EXPECT_EQ(heard("v237164"), r.flourVoices);
    }
}

TEST_F(Ingredients, MilkPoursWithItsEffectAfterEightFramesAndSlidesOut) {
    auto* milk = Road::ingredient("milk");
    pour("milk");
    advance(0.3f);  // to the pour place
    EXPECT_EQ(milk->getParent()->getClassName(), "Bowl");
    // Eight of 26 frames in a 2 s clip take 8 * 2 / 26 = 0.615 s. The first check stands two
    // frames before that moment, the second one frame after it.
    advance(8 * 2.0f / 26 - 2 * kit::kFrame);
    EXPECT_EQ(heard("sfx23723026"), 0);
    advance(3 * kit::kFrame);
    EXPECT_EQ(heard("sfx23723026"), 1);
    ASSERT_TRUE(until([&] { return milk->_isLock; }, 2.5f));
    EXPECT_EQ(milk->getFile(), "pumpkinmake/milk/026.png");
    EXPECT_NEAR(milk->rotate(), 55, 0.01f);
    EXPECT_EQ(main->ingredients().batchings().size(), 2u);
}

TEST_F(Ingredients, SugarLetGoBeforeTheScoopEndsGoesHomeWithNothingPoured) {
    auto* sugar = Road::ingredient("sugar");
    const Vec2 at = center(sugar);
    down(0, at);
    // Too short for the scoop; the test of the third pour holds for 0.5 s before it moves.
    advance(0.3f);
    move(0, Road::bowlZone());
    step();
    up(0, Road::bowlZone());
    step();
    EXPECT_FALSE(sugar->_isget);
    advance(0.25f);
    EXPECT_EQ(main->ingredients().addCount(), 0);
    // The spoon has to be back under the sugar at its first place and angle, or the next scoop
    // would start from the wrong pose.
    EXPECT_EQ(sugar->_spoon->getParent(), sugar);
    EXPECT_EQ(sugar->_spoon->p(), sugar->_spoonIniP);
    EXPECT_NEAR(sugar->_spoon->rotate(), -50, 0.01f);
    EXPECT_FALSE(main->ingredients().isPlateLock());
}

TEST_F(Ingredients, TheThirdPourSendsThePlateOutAndBringsTheEgg) {
    for (const char* name : {"milk", "flour", "sugar"}) {
        auto* item = Road::ingredient(name);
        // This one must be held until its scoop is done before it moves; the others can be dragged
        // straight away.
        if (item->_id == 3) {
            down(0, center(item));
            advance(0.5f);
            move(0, Road::bowlZone());
            step();
            up(0, Road::bowlZone());
            step();
        } else {
            pour(name);
        }
        // The next ingredient is refused until this one starts to slide out.
        ASSERT_TRUE(until([&] { return item->_isLock; }, 4)) << name;
    }
    // After the third pour the lock stays on, unlike after the first, because no ingredient is
    // left to take.
    EXPECT_TRUE(main->ingredients().isPlateLock());
    EXPECT_TRUE(main->ingredients().batchings().empty());
    EXPECT_EQ(Road::bowl()->_things.size(), 3u);
    // Brackets the egg's arrival between 1.45 s and 1.55 s after the third ingredient starts to
    // leave.
    advance(1.45f);
    EXPECT_FALSE(Road::theEgg());
    advance(0.1f);
    ASSERT_TRUE(Road::theEgg());
    EXPECT_EQ(main->stage(), Stage::Egg);
    EXPECT_FLOAT_EQ(Road::bowl()->px(), dv::V::w_2());
}

// Enters at the egg's own stage and waits until it has arrived. The egg belongs to the scene, so
// the pointer is good only while that scene runs.
class EggStage : public makekit::Fixture {
protected:
    void SetUp() override {
        makekit::Fixture::SetUp();
        enter(2);
        advance(2.1f);
        egg = Road::theEgg();
        ASSERT_TRUE(egg);
    }
    pumpkinmake::Egg* egg = nullptr;
};

TEST_F(EggStage, LetGoOutsideItJumpsHomeIsFreeAfterTheBounceAndPulsesThreeSecondsLater) {
    const Vec2 home = egg->_iniP;
    road.drag(center(egg), center(egg) + Vec2{0, 200}, 4);
    EXPECT_TRUE(egg->isLock);
    // The egg is home by 0.5 s but stays locked through its bounce, and is free at 0.55 s.
    advance(0.5f);
    EXPECT_EQ(egg->p(), home);
    EXPECT_TRUE(egg->isLock);
    advance(0.05f);
    EXPECT_FALSE(egg->isLock);
    // Counted from here, since the cue may have sounded before. The next one falls between 2.9 s
    // and 3.05 s after this point.
    const int cues = heard("23700001");
    advance(2.9f);
    EXPECT_EQ(heard("23700001"), cues);
    advance(0.15f);
    EXPECT_EQ(heard("23700001"), cues + 1);
}

TEST_F(EggStage, TheZoneEnteredMidDragBreaksItAtOnceAndTheRestOfTheGestureDoesNothing) {
    const Vec2 zone = Road::bowlZone();
    down(0, center(egg));
    step();
    move(0, zone);
    step();
    EXPECT_TRUE(egg->_hasdetect);
    const Vec2 at = egg->p();
    // The finger goes 250 away from the zone. An egg that still followed would be near it; this
    // one has to stay within 40 of where it broke.
    move(0, zone + Vec2{200, -150});
    step();
    EXPECT_GT(egg->p().distance(zone + Vec2{200, -150}), 100);
    EXPECT_LT(egg->p().distance(at), 40);
    // A lift inside the zone must not break it a second time: the voice is heard once and the bowl
    // holds four things, the three ingredients and the egg.
    up(0, zone);
    step();
    ASSERT_TRUE(until([&] { return egg->getParent()->getClassName() == "Bowl"; }, 2));
    EXPECT_EQ(heard("v237166"), 1);
    EXPECT_EQ(Road::bowl()->_things.size(), 4u);
    ASSERT_TRUE(until([&] { return main->stage() == Stage::Whisk; }, 1.5f));
    EXPECT_EQ(dv::NV::calls().back(), "removeAd");
}

}  // namespace
