// Random touches in "farmlandharvest" for two simulated minutes shown, from the full start and
// from the spreading, for several seeds; the monkey is sent in again whenever it has left.
#include <gtest/gtest.h>

#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace {

class HarvestMonkey : public kit::Fixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HarvestMonkey, TwoMinutesInTheSceneForEachSeed) {
    const dv::Params start = GetParam() ? dv::Params{.isSpread = true} : dv::Params{};
    for (uint64_t seed : {21u, 22u, 23u}) {
        eng::Director::reset();
        host::apply(host::settings());
        const kit::MonkeyReport r = kit::runMonkey("farmlandharvest", start, 120, seed, true);
        EXPECT_GE(r.inScene, 119.9f) << "seed " << seed;
        EXPECT_GT(r.events, 100) << "seed " << seed;
        EXPECT_TRUE(errors().empty()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, HarvestMonkey, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Spread" : "Full"; });

}  // namespace
