#include <gtest/gtest.h>

#include "app/common/constant/PublicMethod.h"
#include "engine/gfx/Fragments.h"
#include "tests/app/pumpkinhandle/HandleKit.h"

namespace {

using eng::Vec2;
using pumpkinhandle::Stage;

class PumpkinSpoon : public handlekit::Fixture {
protected:
    // Where the finger puts the grip so that the tip lies at `tip`.
    [[nodiscard]] Vec2 gripFor(Vec2 tip) const {
        const Vec2 grip = spoon()->getParent()->convertToWorldSpace(spoon()->getPosition());
        return tip + (grip - spoon()->tipPoint());
    }
};

TEST_F(PumpkinSpoon, AtHomeItsTipLiesOutsideThePumpkinsBox) {
    toSpoon();
    EXPECT_FALSE(pumpkin()->getWorldBoundingBox().contains(spoon()->tipPoint()));
    EXPECT_EQ(spoon()->getRotation(), -30);
}

TEST_F(PumpkinSpoon, DroppedOutsideItJumpsHomeAndPulsesAgainThreeSecondsLater) {
    toSpoon();
    const Vec2 home = spoon()->getPosition();
    const eng::Rect box = pumpkin()->getWorldBoundingBox();
    // Taken by the grip, so that the spoon does not jump under the finger.
    const Vec2 from = spoon()->getParent()->convertToWorldSpace(home);
    drag(from, gripFor({box.maxX() + 40, box.maxY() + 40}), 6);
    ASSERT_FALSE(spoon()->_hasdig);
    EXPECT_TRUE(spoon()->_isLock) << "locked during the jump home";
    advance(0.25f);
    EXPECT_LT(spoon()->getPosition().distance(home), 0.01f);
    EXPECT_FALSE(spoon()->_isLock);
    EXPECT_FALSE(spoon()->_hasdig);
    clearLog();
    eng::Mixer::get().clearHistory();
    advance(2.9f);
    EXPECT_EQ(played("23700001"), 0);
    EXPECT_FLOAT_EQ(spoon()->getScaleX(), 1);
    advance(0.25f);
    EXPECT_EQ(played("23700001"), 1) << "the pulse's cue";
    EXPECT_GT(spoon()->getScaleX(), 1);
}

TEST_F(PumpkinSpoon, TheTipEnteringTheBoxScoopsWithTheFingerDownAndTheReleaseDoesNothing) {
    toSpoon();
    const Vec2 from = center(spoon());
    const Vec2 target = gripFor(center(pumpkin()));
    down(0, from);
    step();
    for (int i = 1; i <= 10 && !spoon()->_hasdig; ++i) {
        move(0, from + (target - from) * (static_cast<float>(i) / 10));
        step();
    }
    ASSERT_TRUE(spoon()->_hasdig) << "with the finger still down";
    EXPECT_EQ(main->stage(), Stage::Scooping);
    const Vec2 at = spoon()->getPosition();
    move(0, {100, 100});  // moves are ignored once the scoop runs
    step();
    EXPECT_NE(spoon()->getPosition(), Vec2(100, 100));
    up(0, {100, 100});
    step();
    advance(0.5f);
    EXPECT_NE(spoon()->getPosition().distance(at), 0.0f);
    // 0.3 s to the first point, three scoops of 0.44 s, then the spoon goes and the smoke comes.
    for (int f = 0; f < 60 * 4 && main->stage() != Stage::Smoke; ++f) step();
    EXPECT_EQ(main->stage(), Stage::Smoke);
    EXPECT_FALSE(spoon()) << "removed";
}

TEST_F(PumpkinSpoon, AReleaseWithTheTipAlreadyOverThePumpkinStartsTheScoop) {
    toSpoon();
    // As though the spoon had come to rest with its tip over the pumpkin (nothing in the
    // scene leaves it there): the tap alone must not lock it for good.
    spoon()->setPosition(spoon()->getParent()->convertToNodeSpace(gripFor(center(pumpkin()))));
    tap(center(spoon()));
    EXPECT_TRUE(spoon()->_hasdig);
    for (int f = 0; f < 60 * 4 && main->stage() != Stage::Smoke; ++f) step();
    EXPECT_EQ(main->stage(), Stage::Smoke);
}

TEST_F(PumpkinSpoon, TheSpoonsVoiceIsCutAtTheSmokeAndTheNextFollowsTheLineBeforeIt) {
    for (bool known : {true, false}) {
        SCOPED_TRACE(known ? "v237227 has a length" : "v237227 without a length");
        auto& mixer = eng::Mixer::get();
        if (!known) {
            // A length table without the line: the wait falls back to 2 s.
            const auto file = storeDir() / "sounds.json";
            std::FILE* f = std::fopen(file.string().c_str(), "w");
            ASSERT_TRUE(f);
            std::fputs("{\"sounds\": {\"v237160\": 20.0}}", f);
            std::fclose(f);
            ASSERT_TRUE(mixer.loadLengths(file.string()));
        } else {
            mixer.setLength("v237160", 20);  // still speaking when the smoke comes
        }
        toSpoon();
        const auto voice = main->_spoonVoice;
        ASSERT_NE(voice, 0u);
        ASSERT_TRUE(road.scoop()) << road.failure;
        EXPECT_FALSE(mixer.isPlaying(voice)) << "cut off at the smoke";
        // The smoke came just now (the cutting starts 0.2 s after it).
        mixer.clearHistory();
        const float wait = known ? 2.2f : 2.0f;
        advance(wait - 0.3f);
        EXPECT_EQ(played("v237161"), 0);
        advance(0.2f);
        EXPECT_EQ(played("v237161"), 1);
        TearDown();
        SetUp();
    }
}

}  // namespace
