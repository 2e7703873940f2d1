// The whole rice harvest from "select", played as a child would (RiceRoad.h): the intro, the
// three rows, the dump and zoom, the raking, the sun (three taps in one run, one held press
// in the other), the cheer and the interstitial, and the hand-over to "riceshelling". The
// fixture fails on any error-handler call.
#include <gtest/gtest.h>

#include "framework/Native.h"
#include "host/Game.h"
#include "host/RiceShellingScene.h"
#include "tests/kit/Kit.h"
#include "tests/play/RiceRoad.h"

namespace {

class RiceWhole : public kit::Fixture, public ::testing::WithParamInterface<bool> {};

TEST_P(RiceWhole, TheRiceIsHarvestedSpreadAndDriedFromSelectToRiceShelling) {
    const bool hold = GetParam();
    host::RiceShelling::entries().clear();
    ricekit::RiceRoad road;
    ASSERT_TRUE(road.play(hold)) << road.failure;
    EXPECT_EQ(road.cuts, 30);
    EXPECT_TRUE(road.completedInDrag);
    EXPECT_EQ(road.sunTouches, hold ? 1 : 3);

    const auto& e = host::game().entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "farmlandharvest");
    EXPECT_TRUE(e[0].params.empty());
    EXPECT_EQ(e[1].name, "riceshelling");
    EXPECT_TRUE(e[1].params.empty());
    EXPECT_EQ(e[1].transition, "fade");
    EXPECT_EQ(e[1].seconds, 0.5f);
    EXPECT_EQ(e[1].colour, (eng::Color3B{255, 255, 255}));
    ASSERT_EQ(host::RiceShelling::entries().size(), 1u);
    EXPECT_TRUE(host::RiceShelling::entries()[0].empty());
    EXPECT_EQ(dv::hotUpdate::resetCount(), 0);
    EXPECT_EQ(dv::NV::calls(), (std::vector<std::string>{"addAd", "removeAd"}));

    // "select" entered afterwards takes a tap, although the farm left GLOBAL_TOUCH_LOCK set.
    host::game().enterScene("select");
    road.advance(1);
    auto* button = road.find([](eng::Node* n) { return n->getName() == "farmlandharvest"; });
    ASSERT_TRUE(button);
    road.tap(road.center(button));
    EXPECT_EQ(host::game().lastEntry()->name, "farmlandharvest");

    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(countLog("picture not found"), 0);
    EXPECT_EQ(countLog("particle"), 0);
    EXPECT_EQ(countLog("unknown clip"), 0);
    EXPECT_EQ(countLog("armature"), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, RiceWhole, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SunHeldOnce" : "SunTappedThreeTimes";
                         });

}  // namespace
