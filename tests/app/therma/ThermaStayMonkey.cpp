// The monkey kept in "therma": whenever it has left (by the back button or by the hand-back)
// it is sent in again, until it has spent two simulated minutes in the scene, for each start
// stage and several seeds.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace {

class ThermaMonkey : public kit::Fixture, public ::testing::WithParamInterface<int> {};

TEST_P(ThermaMonkey, TwoMinutesInTheSceneForEachSeed) {
    const int stage = GetParam();
    for (uint64_t seed : {31u, 32u}) {
        eng::Director::reset();
        kit::MonkeyReport r = kit::runMonkey("therma", {.stage = stage}, 120, seed * 10 + static_cast<uint64_t>(stage), true);
        EXPECT_GE(r.inScene, 119.9f) << "seed " << seed;
        EXPECT_GT(r.aimed, 50) << "seed " << seed;
        EXPECT_TRUE(errors().empty()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ThermaMonkey, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
