// Two simulated minutes of random touches in each warm soup scene, from several seeds: the
// scenes from their ordinary entry through the shared monkey test, their other starts here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace {

constexpr float kTwoMinutes = 120;

[[maybe_unused]] const bool kRegistered = kit::registerMonkeyScene("warmsoup", {}, kTwoMinutes) &&
                                          kit::registerMonkeyScene("warmsoupmake", {}, kTwoMinutes);

struct Start {
    std::string scene;
    dv::Params params;
};

class WarmsoupMonkey : public kit::Fixture, public ::testing::WithParamInterface<Start> {};

TEST_P(WarmsoupMonkey, SurvivesRandomTouches) {
    for (uint64_t seed : {11u, 12u, 13u}) {
        eng::Director::reset();
        kit::MonkeyReport r = kit::runMonkey(GetParam().scene, GetParam().params, kTwoMinutes, seed);
        EXPECT_GT(r.events, 100) << seed;
        EXPECT_TRUE(eng::Director::get().getRunningScene()) << seed;
    }
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Starts, WarmsoupMonkey,
                         ::testing::Values(Start{"warmsoup", {.isSoupFinish = true}},
                                           Start{"warmsoup", {.isSoupFinish = true, .isEatSoup = true}},
                                           Start{"warmsoupmake", {.quickIndex = 4}},
                                           Start{"warmsoupmake", {.quickIndex = 7}}),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             std::string name = info.param.scene + "_" + std::to_string(info.index);
                             return name;
                         });

}  // namespace
