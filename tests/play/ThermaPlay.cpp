// The whole hot spring from "select", played as a child would (ThermaRoad.h): the intro and
// the arrival, one bath item into the pool, two towels folded, two eggs cracked and seasoned,
// the eating and the closing, back to "select" with {id = 12}; and a run that starts at the
// hunger talk. The fixture fails on any error-handler call.
#include <gtest/gtest.h>

#include "framework/Native.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/play/ThermaRoad.h"

namespace {

class ThermaWhole : public kit::Fixture, public ::testing::WithParamInterface<int> {
protected:
    static void expectHandBack() {
        const host::SceneEntryRecord* back = host::game().lastEntry();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, "select");
        EXPECT_EQ(back->params, (dv::Params{.id = 12}));
        EXPECT_EQ(back->transition, "fade");
        EXPECT_EQ(back->seconds, 0.5f);
        EXPECT_EQ(back->colour, (eng::Color3B{255, 255, 255}));
        EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
    }
};

TEST_P(ThermaWhole, FromSelectThroughTheBathItemTowelsAndEggsBackToSelect) {
    const int item = GetParam();
    dv::hotUpdate::clearCount();
    thermaplay::Road road;
    ASSERT_TRUE(road.play(item)) << road.failure;
    EXPECT_TRUE(road.introShown);
    EXPECT_EQ(road.swipes, 8);
    EXPECT_EQ(road.knocks, 6);
    EXPECT_EQ(road.eggPopups, 1);
    EXPECT_EQ(road.colorId, item);
    const therma::Main::PoolColor& want = therma::Main::kPoolColors[static_cast<size_t>(item - 1)];
    EXPECT_EQ(road.water1, want.water1);
    EXPECT_EQ(road.water2, want.water2);
    const char* bursts[] = {"particle/therma/hua.plist", "particle/therma/yao.plist", "particle/therma/milk.plist"};
    EXPECT_EQ(road.closingParticle, bursts[item - 1]);
    expectHandBack();
    const auto& e = host::game().entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "therma");
    EXPECT_TRUE(e[0].params.empty());
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(countLog("picture not found"), 0);
    EXPECT_EQ(countLog("unknown clip"), 0);
    EXPECT_EQ(countLog("armature"), 0);
    EXPECT_EQ(countLog("particle"), 0);
}

std::string itemName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Petals", "Herbs", "Milk"};
    return kNames[info.param - 1];
}

INSTANTIATE_TEST_SUITE_P(Items, ThermaWhole, ::testing::Values(1, 2, 3), itemName);

class ThermaFromTheHunger : public ThermaWhole {};

TEST_F(ThermaFromTheHunger, StartStage3OpensOnePopupAndHandsBackTheSame) {
    dv::hotUpdate::clearCount();
    thermaplay::Road road;
    ASSERT_TRUE(road.enter({.stage = 3}) && road.arrive() && road.eggs() && road.soy() && road.toTheEnd()) << road.failure;
    EXPECT_EQ(road.eggPopups, 1);
    EXPECT_EQ(road.colorId, 1);
    EXPECT_EQ(road.closingParticle, "particle/therma/hua.plist");
    expectHandBack();
    EXPECT_TRUE(errors().empty());
}

}  // namespace
