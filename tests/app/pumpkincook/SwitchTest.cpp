#include <gtest/gtest.h>

#include "tests/app/pumpkincook/CookKit.h"

namespace {

using eng::Vec2;
using pumpkincook::Stage;

class CookSwitch : public cookkit::Fixture {};

TEST_F(CookSwitch, BeforeTheLidHasLandedAPressDoesNothing) {
    enter();
    advance(0.2f);
    press();  // the plate is still coming
    advance(0.5f);
    press();  // the plate is free
    EXPECT_FALSE(fireOn());
    drag(center(plate()), center(live(main->_mask)), 8);
    advance(0.5f);
    ASSERT_EQ(main->stage(), Stage::InPot);
    press();  // in the pot, the lid not yet landed
    EXPECT_FALSE(fireOn());
    EXPECT_EQ(played("sfx23723016"), 0);
    for (int f = 0; f < 120 && main->stage() != Stage::Ready; ++f) step();
    ASSERT_EQ(main->stage(), Stage::Ready);
    EXPECT_TRUE(handShown()) << "the hand points at the switch";
    press();
    EXPECT_TRUE(fireOn());
    EXPECT_FALSE(handShown());
}

// A press after `burn` seconds of fire: at or below 73 per cent it puts the fire out, above it
// finishes at the press.
TEST_F(CookSwitch, APressPutsOutOrFinishesByTheBar) {
    struct Case {
        float burn;
        Stage after;
    };
    for (const Case c : {Case{4.0f, Stage::Paused}, Case{4.5f, Stage::Finished}}) {
        SCOPED_TRACE(c.burn);
        toReady();
        light(c.burn);
        eng::Mixer::get().clearHistory();
        const Vec2 at = switchAt();
        down(0, at);
        step();
        EXPECT_EQ(main->stage() == Stage::Finished, c.after == Stage::Finished) << "decided at the press";
        up(0, at);
        step();
        EXPECT_EQ(main->stage(), c.after);
        EXPECT_EQ(played("sfx23723020"), 1) << "the switch-off sound";
        EXPECT_FLOAT_EQ(stove()->_button->getScaleX(), 1) << "no press scale";
        advance(0.5f);
        EXPECT_EQ(stove()->_button->getTexture()->name, "pumpkincook/button/01.png") << "the switch-off frames ran";
        EXPECT_FALSE(fireOn()) << "and no touch end lit it again";
        EXPECT_EQ(main->_cookingOver, c.after == Stage::Finished);
        TearDown();
        SetUp();
    }
}

TEST_F(CookSwitch, ASecondPressWithinTheSwitchFramesIsRefusedUnlessTheBarIsHot) {
    toReady();
    light(1.0f);
    press();  // out
    ASSERT_EQ(main->stage(), Stage::Paused);
    advance(0.2f);
    press();  // within the 0.4 s of switch frames
    EXPECT_EQ(main->stage(), Stage::Paused);
    EXPECT_FALSE(fireOn());
    // Lit again up to 71.7 per cent, out, lit once more: 0.2 s later the bar is above 73 and a
    // press finishes though the switch frames still run.
    advance(0.3f);
    press();
    ASSERT_TRUE(fireOn());
    advance(0.6f);  // 0.6 s of this run after 1.0 s of the first, bar at about 26 per cent
    for (int f = 0; f < 600 && bar()->percentage() < 71.5f; ++f) step();
    press();
    ASSERT_EQ(main->stage(), Stage::Paused);
    advance(0.45f);
    press();
    ASSERT_TRUE(fireOn());
    ASSERT_TRUE(main->stoveLocked());
    advance(0.2f);
    ASSERT_TRUE(main->stoveLocked()) << "the switch frames still run";
    ASSERT_TRUE(main->isBarInHot());
    press();
    EXPECT_EQ(main->stage(), Stage::Finished);
}

TEST_F(CookSwitch, TheHandComesBackASecondAfterTheFireGoesOutUnlessTheChildPresses) {
    for (bool pressAgain : {false, true}) {
        SCOPED_TRACE(pressAgain ? "pressed within the second" : "left alone");
        toReady();
        light(1.0f);
        press();
        ASSERT_EQ(main->stage(), Stage::Paused);
        advance(0.5f);
        if (pressAgain) press();
        advance(0.4f);
        EXPECT_FALSE(handShown());
        advance(0.2f);
        EXPECT_EQ(handShown(), !pressAgain);
        TearDown();
        SetUp();
    }
}

TEST_F(CookSwitch, NothingAfterTheFinish) {
    toReady();
    light(4.5f);
    press();
    ASSERT_EQ(main->stage(), Stage::Finished);
    advance(0.5f);
    eng::Mixer::get().clearHistory();
    for (int k = 0; k < 3; ++k) {
        press();
        advance(0.3f);
    }
    EXPECT_FALSE(fireOn());
    EXPECT_EQ(played("sfx23723016") + played("sfx23723020") + played("sfx23723017"), 0) << "the switch is dead";
    EXPECT_FALSE(handShown());
}

TEST_F(CookSwitch, LeavingMidBurnLeavesNoTimerFireSteamOrLidSound) {
    toReady();
    light(3.5f);
    ASSERT_TRUE(playing("sfx23723017"));
    ASSERT_TRUE(playing("sfx23723018"));
    ASSERT_TRUE(playing("sfx23723019"));
    auto* back = findByClass("BackButton", dv::D::getRunningDvScene()->getButtonLayer());
    ASSERT_TRUE(back);
    tap(center(back));
    step();
    EXPECT_FALSE(playing("sfx23723017"));
    EXPECT_FALSE(playing("sfx23723018"));
    EXPECT_FALSE(playing("sfx23723019"));
    EXPECT_FALSE(main->_cookingTimer.has_value());
    advance(1);
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    EXPECT_FALSE(playing("sfx23723017") || playing("sfx23723018") || playing("sfx23723019"));
}

}  // namespace
