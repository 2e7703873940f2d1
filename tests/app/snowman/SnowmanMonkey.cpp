// Random touches in "snowman" for two simulated minutes from the intro and from the later
// starts (each for several seeds, see tests/kit/MonkeyTest.cpp).
#include "tests/kit/Monkey.h"

namespace {
[[maybe_unused]] const bool kRegistered = kit::registerMonkeyScene("snowman", {}, 120) &&
                                          kit::registerMonkeyScene("snowman", {.quickType = 2}, 120) &&
                                          kit::registerMonkeyScene("snowman", {.quickType = 3}, 120) &&
                                          kit::registerMonkeyScene("snowman", {.quickType = 4}, 60);
}  // namespace

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "tests/kit/Kit.h"

namespace {

class SnowmanMonkey : public kit::Fixture {};

// The monkey may leave through the back key; it is sent in again until it has spent two
// minutes in the scene itself, for each seed.
TEST_F(SnowmanMonkey, TwoMinutesInTheSceneForEachSeed) {
    for (uint64_t seed : {11u, 12u, 13u}) {
        double inScene = 0;
        for (uint64_t run = 0; run < 24 && inScene < 120; ++run) {
            eng::Director::reset();
            eng::Director::get().addPhaseHook(eng::Phase::Audio, [&inScene](float dt) {
                auto* s = eng::Director::get().getRunningScene();
                if (s && s->getName() == "snowman") inScene += dt;
            });
            kit::runMonkey("snowman", {}, 60, seed * 100 + run);
        }
        EXPECT_GE(inScene, 120.0) << "seed " << seed;
        EXPECT_TRUE(errors().empty()) << "seed " << seed;
    }
}

}  // namespace
