// The whisk: held time in ticks of 0.1 s, its clips, the bar, the band and the guide.
#include <gtest/gtest.h>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinmake/node/Bar.h"
#include "engine/audio/Mixer.h"
#include "tests/app/pumpkinmake/MakeKit.h"

namespace {

using pumpkinmake::Stage;

class Whisk : public makekit::Fixture {
protected:
    void SetUp() override {
        makekit::Fixture::SetUp();
        enter(3);
        advance(1.55f);
        whisk = Road::agitator();
        ASSERT_TRUE(whisk);
        EXPECT_TRUE(whisk->_isLock);  // on its way down
        advance(0.5f);
        ASSERT_FALSE(whisk->_isLock);
        at = center(whisk);
    }
    void hold(float seconds) {
        down(0, at);
        step();
        advance(seconds - kit::kFrame);
    }
    void lift() {
        up(0, at);
        step();
    }
    [[nodiscard]] float bar() const { return main->whisk().progressBar()->_inner->getPercentage(); }
    pumpkinmake::Agitator* whisk = nullptr;
    Vec2 at;
};

TEST_F(Whisk, HoldsAddUpToSixtyTicksWhateverTheirNumber) {
    int holds = 0;
    for (float t : {0.85f, 1.25f, 0.65f, 2.05f, 0.95f, 1.5f, 1.5f}) {
        if (whisk->_finish) break;
        until([&] { return !whisk->_isLock; }, 1);
        const int before = whisk->_time;
        hold(t);
        lift();
        ++holds;
        EXPECT_LE(whisk->_time, 60);
        // A hold counts a tick at the end of each full 0.1 s; the first one loses the part
        // tick of its first clip, whose end starts the tick loop anew.
        if (!whisk->_finish && holds > 1) {
            EXPECT_EQ(whisk->_time - before, static_cast<int>(t * 10 + 0.01f)) << holds;
        }
        advance(0.6f);
    }
    EXPECT_TRUE(whisk->_finish);
    EXPECT_EQ(whisk->_time, 60);
    EXPECT_GT(holds, 5);
    EXPECT_EQ(Road::bowl()->_stir->getFile(), "pumpkinmake/bowlstir/4/01.png");
}

TEST_F(Whisk, AReleaseAfterTwentyTicksResumesTheFirstLoopAndTheSecondComesTenTicksLater) {
    hold(0.1f);
    ASSERT_TRUE(until([&] { return whisk->_time == 20; }, 3));
    EXPECT_EQ(whisk->currentClip(), "jpq_z1");
    lift();
    EXPECT_EQ(whisk->currentClip(), "jpq_tz");
    advance(0.5f);
    hold(0.95f);
    EXPECT_EQ(whisk->_time, 29);
    EXPECT_EQ(whisk->currentClip(), "jpq_z1");
    EXPECT_EQ(Road::bowl()->_stir->getFile().find("pumpkinmake/bowlstir/2/"), 0u);
    advance(0.1f);
    EXPECT_EQ(whisk->_time, 30);
    EXPECT_EQ(Road::bowl()->_stir->getFile().find("pumpkinmake/bowlstir/3/"), 0u);
    EXPECT_EQ(whisk->currentClip(), "jpq_z2");
    EXPECT_EQ(whisk->_stage, 3);
    lift();
}

TEST_F(Whisk, AReleaseDuringTheFirstClipLetsItEndThenStopsAndItsTicksCount) {
    hold(0.25f);
    EXPECT_EQ(whisk->currentClip(), "jpq_kz");
    lift();
    EXPECT_EQ(whisk->_time, 2);
    EXPECT_TRUE(whisk->_isLock);
    road.drag(at, at + Vec2{20, 0}, 2);  // refused: the clip plays on
    EXPECT_EQ(whisk->_time, 2);
    EXPECT_TRUE(until([&] { return !whisk->_isLock; }, 0.4f));
    EXPECT_EQ(whisk->currentClip(), "jpq_tz");
    EXPECT_TRUE(Road::bowl()->_isFirstOver);
    advance(0.5f);
    EXPECT_EQ(whisk->_time, 2);  // no tick without a finger
}

TEST_F(Whisk, TheBarShowsOneSixtiethAtTheFirstHoldAndFiftyNineBeforeItLeaves) {
    hold(0.18f);
    EXPECT_NEAR(bar(), 100.0f / 60, 0.1f);  // still 1/60 after the first tick
    // The finger stays down through the first clip; the last value set is 59/60.
    ASSERT_TRUE(until([&] { return whisk->_finish; }, 6.5f));
    EXPECT_NEAR(bar(), 59 * 100.0f / 60, 0.2f);
    lift();
    advance(0.75f);
    EXPECT_FALSE(main->whisk().progressBar());  // out after 0.2 s, in 0.5 s
}

TEST_F(Whisk, TheWhiskStaysInTheBandAndTheGuideWaitsTwoSecondsAfterARelease) {
    hold(0.6f);
    const eng::Rect band = pumpkinmake::Agitator::band();
    for (Vec2 to : {Vec2{0, 0}, Vec2{2000, 2000}, Vec2{at.x, -500}, Vec2{-300, at.y}}) {
        move(0, to);
        step();
        // Where it stands over the bowl's stirring place (the shaking moves the bowl about it).
        auto* bowl = Road::bowl();
        const Vec2 w = bowl->convertToWorldSpace(whisk->p()) + (bowl->_iniPos - bowl->p());
        EXPECT_TRUE(band.contains(w)) << w.x << " " << w.y;
    }
    EXPECT_FALSE(whisk->_guide->isVisible());
    advance(2.5f);
    EXPECT_FALSE(whisk->_guide->isVisible());  // never while held
    lift();
    advance(1.9f);
    EXPECT_FALSE(whisk->_guide->isVisible());
    advance(0.15f);
    EXPECT_TRUE(whisk->_guide->isVisible());
    EXPECT_TRUE(Road::live(whisk->_head));
}

TEST_F(Whisk, ACancelledTouchIsARelease) {
    hold(1.5f);
    const int ticks = whisk->_time;
    const auto handle = whisk->_handle;
    ASSERT_NE(handle, 0u);
    eng::Director::get().touch().queue({0, eng::TouchPhase::Cancelled, at});
    step();
    EXPECT_EQ(whisk->_handle, 0u);
    EXPECT_FALSE(eng::Mixer::get().hasTimeCallback(handle));
    advance(1);
    EXPECT_EQ(whisk->_time, ticks);
}

TEST_F(Whisk, LeavingWhileHeldLeavesNoTickLoopOrSoundBehind) {
    hold(7.5f);  // past the loop point of the stirring sound
    ASSERT_TRUE(whisk->_finish);
    lift();
    enter(3);
    advance(2.1f);
    whisk = Road::agitator();
    at = center(whisk);
    hold(1.5f);
    const auto handle = whisk->_handle;
    ASSERT_TRUE(eng::Mixer::get().isPlaying(handle));
    host::game().enterScene("select");
    advance(1);
    EXPECT_FALSE(eng::Mixer::get().isPlaying(handle));
    EXPECT_FALSE(eng::Mixer::get().hasTimeCallback(handle));
    up(0, at);
    advance(8);
    EXPECT_EQ(Road::running(), "select");
}

}  // namespace
