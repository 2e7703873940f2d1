// The pumpkin dish's first two scenes, played as a child would from "select".
#include <gtest/gtest.h>

#include "app/common/layer/PhysicsLayer.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/play/PumpkinStandIn.h"

namespace {

KIT_MONKEY_SCENE("pumpkinhandle");
KIT_MONKEY_SCENE("pumpkincook");

class PumpkinPlay : public kit::Fixture {
protected:
    // cook() ends when "pumpkinmake" is entered, so that name has to be registered. As a member it
    // lives through the TearDown() and SetUp() that the second test calls between its rounds.
    pumpkinroad::StandIn make_{"pumpkinmake"};
};

TEST_F(PumpkinPlay, FromSelectThePumpkinIsOpenedScoopedCutAndPlatedIntoTheSteamingScene) {
    pumpkinroad::Road road;
    ASSERT_TRUE(road.enterFromSelect()) << road.failure;
    EXPECT_TRUE(findByClass("Cartoon")) << "the intro comes first";
    ASSERT_TRUE(road.handle()) << road.failure;
    EXPECT_EQ(road.splits, 5);
    // Starting from one piece, five splits make 1 + 5 = 6. The pile's children are counted, so
    // more than six is allowed.
    EXPECT_GE(road.piecesInPile, 6u);
    const auto& e = host::game().entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "pumpkinhandle");
    EXPECT_EQ(e[1].name, "pumpkincook");
    EXPECT_TRUE(e[1].params.empty());
    EXPECT_EQ(e[1].transition, "");
    EXPECT_FALSE(e[1].seconds.has_value());
    EXPECT_TRUE(errors().empty());
}

TEST_F(PumpkinPlay, ThePiecesAreSteamedAndHandedToTheBatterSceneAlsoAfterTheFireWasPutOutOnce) {
    for (bool relight : {false, true}) {
        SCOPED_TRACE(relight ? "put out once and lit again" : "lit once");
        pumpkinroad::Road road;
        ASSERT_TRUE(road.enterFromSelect()) << road.failure;
        ASSERT_TRUE(road.handle()) << road.failure;
        // handle() returns as soon as the entry is recorded, when the steaming scene may not be
        // running yet. Without these steps the search for an intro could look at the wrong scene.
        for (int f = 0; f < 60 && !road.cooker(); ++f) road.step();
        EXPECT_FALSE(findByClass("Cartoon")) << "the steaming scene has no intro";
        ASSERT_TRUE(road.cook({.relight = relight})) << road.failure;
        EXPECT_EQ(road.putOut, relight);
        const auto& e = host::game().entries();
        ASSERT_EQ(e.size(), 3u);
        EXPECT_EQ(e[2].name, "pumpkinmake");
        EXPECT_TRUE(e[2].params.empty());
        EXPECT_EQ(e[2].transition, "");
        EXPECT_FALSE(e[2].seconds.has_value());
        EXPECT_TRUE(errors().empty());
        // Sets up a fresh game for the next round, so that its entries count from none and come to
        // three again. SetUp() also follows the last round, because the framework calls TearDown()
        // once more at the end.
        TearDown();
        SetUp();
    }
}

}  // namespace
