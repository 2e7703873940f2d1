// The whole warm soup activity from "select", played as a child would (SoupRoad.h): the intro
// of "warmsoup", the four foods of "warmsoupmake", the four pours, the flavours (closed by the
// tick in one run, by a third flavour in the other), the stirring, the serving and the
// hand-back to "select" with {id = 10}. The fixture fails on any error-handler call.
#include <gtest/gtest.h>

#include <vector>

#include "framework/Native.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/play/SoupRoad.h"

namespace {

class WarmsoupWhole : public kit::Fixture, public ::testing::WithParamInterface<bool> {};

TEST_P(WarmsoupWhole, TheSoupIsMadeAndServedFromSelectBackToSelect) {
    const bool byTick = GetParam();
    soupkit::SoupRoad road;
    EXPECT_TRUE(road.play(byTick)) << road.failure;
    EXPECT_TRUE(road.introShown);
    EXPECT_EQ(road.piecesInPot, 40u);
    EXPECT_EQ(road.flavoursLeft, byTick ? (std::vector<int>{2, 4, 5}) : (std::vector<int>{1, 3}));
    EXPECT_TRUE(road.servingWithoutIntro);
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);

    // The entries of the road, in order.
    const auto& e = host::game().entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].name, "warmsoup");
    EXPECT_TRUE(e[0].params.empty());
    EXPECT_EQ(e[1].name, "warmsoupmake");
    EXPECT_TRUE(e[1].params.empty());
    EXPECT_EQ(e[1].transition, "fade");
    EXPECT_EQ(e[2].name, "warmsoup");
    EXPECT_EQ(e[2].params, (dv::Params{.isSoupFinish = true}));
    EXPECT_EQ(e[2].transition, "");
    EXPECT_EQ(e[3].name, "select");
    EXPECT_EQ(e[3].params, (dv::Params{.id = 10}));
    EXPECT_EQ(e[3].transition, "fade");
    EXPECT_EQ(e[3].seconds, 0.5f);
    EXPECT_EQ(e[3].colour, (eng::Color3B{255, 255, 255}));
    EXPECT_TRUE(errors().empty());
    // Every picture, particle file and sound of the road is there.
    EXPECT_EQ(countLog("picture not found"), 0);
    EXPECT_EQ(countLog("particle"), 0);
    EXPECT_EQ(countLog("unknown clip"), 0);
}

// The menu offers the foods left in any order; the corn's item shows a cob of its own, which
// is not the one on the board.
class WarmsoupFoodOrder : public kit::Fixture, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(WarmsoupFoodOrder, TheFoodsInThisOrderReachThePot) {
    soupkit::SoupRoad road;
    ASSERT_TRUE(road.toKitchen()) << road.failure;
    EXPECT_TRUE(road.makeFoods(GetParam())) << road.failure;
    EXPECT_TRUE(road.pourFourFoods()) << road.failure;
    EXPECT_EQ(road.piecesInPot, 40u);
}

INSTANTIATE_TEST_SUITE_P(Orders, WarmsoupFoodOrder,
                         ::testing::Values(std::vector<int>{4, 2, 3, 1}, std::vector<int>{1, 4, 2, 3},
                                           std::vector<int>{3, 4, 1, 2}));

INSTANTIATE_TEST_SUITE_P(Roads, WarmsoupWhole, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ClosedByTheTick" : "ClosedByAThirdFlavour";
                         });

}  // namespace
