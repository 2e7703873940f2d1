// Random touches in the snowman's rolling and decoration: registered for the seeds of
// tests/kit/MonkeyTest.cpp (quick start 5), and two minutes in the scene itself from quick
// starts 4 and 5 for several seeds.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"

namespace {

[[maybe_unused]] const bool kRegistered = kit::registerMonkeyScene("snowman", {.quickType = 5}, 120);

class SnowmanLateMonkey : public kit::Fixture, public ::testing::WithParamInterface<int> {};

// The monkey may leave through the back button; it is sent in again until it has spent two
// minutes in the scene.
TEST_P(SnowmanLateMonkey, TwoMinutesInTheSceneForEachSeed) {
    const dv::Params start{.quickType = GetParam()};
    for (uint64_t seed : {21u, 22u, 23u}) {
        double inScene = 0;
        for (uint64_t run = 0; run < 24 && inScene < 120; ++run) {
            eng::Director::reset();
            eng::Director::get().addPhaseHook(eng::Phase::Audio, [&inScene](float dt) {
                auto* s = eng::Director::get().getRunningScene();
                if (s && s->getName() == "snowman") inScene += dt;
            });
            kit::runMonkey("snowman", start, 60, seed * 100 + run);
        }
        EXPECT_GE(inScene, 120.0) << "seed " << seed;
        EXPECT_TRUE(errors().empty()) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, SnowmanLateMonkey, ::testing::Values(4, 5));

}  // namespace
