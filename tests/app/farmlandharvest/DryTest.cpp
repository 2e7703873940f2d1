// The drying: the counter by ticks, the checkpoints and the finger on the sun, the cues, the
// drying sound, the bar and the sun's gate; then the cheer and the interstitial.
#include "app/farmlandharvest/node/Bar.h"
#include "app/farmlandharvest/node/Loading.h"
#include "app/farmlandharvest/node/Pandaencourage.h"
#include "app/farmlandharvest/node/Sunsprite.h"
#include "app/farmlandharvest/node/TextureSprite.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "tests/app/farmlandharvest/HarvestKit.h"
#include "tests/play/RiceRoad.h"

namespace {

using harvestkit::Stage;
using eng::Vec2;

// bar() and sun() go through main() at each call, so they fit the scene now running; a pointer
// kept across restart() or a removal may be stale.
class Dry : public harvestkit::Fixture {
protected:
    // The sun landed and touchable (isSpread start, the rake driven by the road).
    void toDrying() {
        enter({.isSpread = true});
        ricekit::RiceRoad road;
        ASSERT_TRUE(road.rake()) << road.failure;
        ASSERT_TRUE(until(Stage::Drying, 6));
    }
    static farmlandharvest::Bar* bar() { return main()->drying().progressBar(); }
    static farmlandharvest::Sunsprite* sun() { return main()->drying().sunNode(); }
    // Counts the clips sounding now. played() counts starts since the history was last cleared, so
    // the two together tell a stopped sound from one that was not started.
    int playingCount(const std::string& clip) {
        int n = 0;
        auto& m = eng::Mixer::get();
        for (auto h : m.playing()) n += m.clipName(h) == clip;
        return n;
    }
};

TEST_F(Dry, TheCounterStopsAtTicks197And386AndCompletesAt591) {
    // The counter alone, in double precision from 0.1.
    double t = farmlandharvest::Bar::kStart;
    // By plain arithmetic 3.95 would come at tick 385 and 6 at tick 590. The sums of 0.01 in
    // double precision fall just short there, so it takes one tick more: 386 and 591.
    int index = 1, tick = 0;
    std::vector<int> stops;
    while (t < 6) {
        // Capped, the last value is exactly 6 and the loop ends; the tests of the bar compare with
        // 6 in the same exact way.
        t = std::min(t + 0.01, 6.0);
        ++tick;
        if ((index == 1 && t >= 2.07) || (index == 2 && t >= 3.95)) {
            ++index;
            stops.push_back(tick);
        }
    }
    EXPECT_EQ(stops, (std::vector<int>{197, 386}));
    EXPECT_EQ(tick, 591);

    toDrying();
    auto* b = bar();
    const Vec2 at = center(sun());
    tap(at);  // one frame of 1/60 s: one or two ticks
    ASSERT_TRUE(b->_viewSchedule);
    // With no finger held the run pauses at the first checkpoint, about 120 frames in; the 300
    // frames just bound the wait.
    for (int f = 0; f < 300 && b->_viewSchedule; ++f) step();
    EXPECT_EQ(b->_index, 2);
    // The margin is smaller than one tick of 0.01, so a stop at 2.06 or 2.08 fails.
    EXPECT_NEAR(b->_times, 2.07, 0.006);
    EXPECT_NEAR(b->_inner->getPercentage(), b->_times / 6 * 100, 1e-3);
    // The dried picture fades in with the counter: 255 x 2.07 / 6 = 87.98, rounded to 88.
    EXPECT_EQ(main()->spreading().grassmat()->_textureFinish->getOpacity(), static_cast<int>(std::lround(255 * b->_times / 6)));
}

TEST_F(Dry, TheFirstTickShowsTheFillAndTheDriedView) {
    toDrying();
    auto* b = bar();
    EXPECT_EQ(main()->spreading().grassmat()->_textureFinish->getOpacity(), 0);
    // The schedule is opened and its update closed, so the one tick() by hand is the whole count:
    // 0.1 + 0.01 = 0.11.
    b->openTimeOverSchedule();
    b->closeSchduleUpdate();
    b->tick();
    EXPECT_NEAR(b->_times, 0.11, 1e-12);
    EXPECT_NEAR(b->_inner->getPercentage(), 0.11 / 6 * 100, 1e-4);
    EXPECT_EQ(main()->spreading().grassmat()->_textureFinish->getOpacity(), 5);  // 255 x 0.11 / 6 = 4.7
}

TEST_F(Dry, ThreeTapsDryTheRiceWithTheirStageCues) {
    toDrying();
    auto* b = bar();
    const char* cues[] = {"sfx23722028", "sfx23722029", "sfx23722030"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Cleared before each tap, so the counts of 1 below speak of this run alone.
        eng::Mixer::get().clearHistory();
        tap(center(sun()));
        EXPECT_EQ(played("sfx23722027"), 1);
        EXPECT_EQ(played(cues[k]), 1);
        EXPECT_EQ(played("sfx23722015"), 1);
        // A run ends at a checkpoint or at 6. The longest is the last, 591 - 386 = 205 ticks, well
        // inside 400 frames.
        for (int f = 0; f < 400 && b->_viewSchedule; ++f) step();
        EXPECT_FALSE(b->_viewSchedule);
        if (k < 2) {
            // Paused: the drying sound fades and stops; one at most plays after any restart.
            advance(0.6f);
            EXPECT_EQ(playingCount("sfx23722015"), 0);
            EXPECT_TRUE(main()->drying().guideSunArmed());
        }
    }
    EXPECT_EQ(b->_times, 6);
    EXPECT_FALSE(sun()->_canTouch);
    EXPECT_EQ(played("v237144"), 1);
    advance(0.6f);
    EXPECT_EQ(playingCount("sfx23722015"), 0);
    // The sun is refused after completion.
    eng::Mixer::get().clearHistory();
    // The sun may be gone by now, so it is looked up again and tapped just if it is there.
    if (sun()) tap(center(sun()));
    EXPECT_EQ(played("sfx23722027"), 0);
}

// The sunlight comes with each run and goes at each pause; the heat comes once and stays to
// the end; the dried rice sparkles at the end.
TEST_F(Dry, TheSunlightComesWithEachRunTheHeatStaysToTheEndAndTheRiceSparklesThen) {
    toDrying();
    auto* m = main();
    auto* b = bar();
    // Searches the scene anew by file name; particles removed between runs are then absent from
    // the list instead of being left as dead pointers.
    auto particles = [this](const std::string& name) {
        std::vector<eng::ParticleSystem*> out;
        for (auto* p : findAllOf<eng::ParticleSystem>())
            if (p->getFile() == "particle/farmlandharvest/" + name + ".plist") out.push_back(p);
        return out;
    };
    const float o = m->_originNew;
    EXPECT_TRUE(particles("yangguang").empty());
    EXPECT_TRUE(particles("reqi").empty());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        eng::Mixer::get().clearHistory();
        tap(center(sun()));
        auto light = particles("yangguang");
        ASSERT_EQ(light.size(), 1u);
        EXPECT_EQ(light[0]->getParent(), m);
        EXPECT_EQ(light[0]->getLocalZOrder(), 10);
        EXPECT_EQ(light[0]->getPosition(), (Vec2{o + dv::V::w() / 2, dv::V::h() / 2}));
        EXPECT_EQ(light[0]->getPositionType(), eng::ParticlePositionType::Grouped);
        auto heat = particles("reqi");
        ASSERT_EQ(heat.size(), 1u) << "one heat particle for the whole drying";
        EXPECT_EQ(heat[0]->getParent(), m->_emptyNode.get());
        EXPECT_EQ(heat[0]->getLocalZOrder(), 99);
        EXPECT_EQ(heat[0]->getPosition(), (Vec2{o + 17, -215}));
        EXPECT_EQ(heat[0]->getPositionType(), eng::ParticlePositionType::Grouped);
        for (int f = 0; f < 400 && b->_viewSchedule; ++f) step();
        ASSERT_FALSE(b->_viewSchedule);
        EXPECT_TRUE(particles("yangguang").empty()) << "the sunlight goes with the pause or the end";
        if (k < 2) {
            EXPECT_EQ(particles("reqi").size(), 1u);
            EXPECT_TRUE(particles("shaiwan").empty());
        }
    }
    EXPECT_TRUE(particles("reqi").empty());
    // The history was cleared at the start of the third run, so this sound belongs to that run or
    // its end.
    EXPECT_EQ(played("sfx23720017"), 1);
    auto sparkle = particles("shaiwan");
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_EQ(sparkle[0]->getParent(), m->_emptyNode.get());
    EXPECT_EQ(sparkle[0]->getLocalZOrder(), 99);
    EXPECT_EQ(sparkle[0]->getPosition(), (Vec2{o, -100}));
}

TEST_F(Dry, APressHeldFromTheFirstTapRunsToTheEndWithEveryCue) {
    toDrying();
    auto* b = bar();
    const Vec2 at = center(sun());
    eng::Mixer::get().clearHistory();
    down(0, at);
    // Held down, the finger carries the counter over both checkpoints without a pause. All 591
    // ticks take about 355 frames, so 600 leave room.
    for (int f = 0; f < 600 && b->_times < 6; ++f) step();
    EXPECT_EQ(b->_times, 6);
    EXPECT_EQ(played("sfx23722028"), 1);
    EXPECT_EQ(played("sfx23722029"), 1);
    EXPECT_EQ(played("sfx23722030"), 1);
    // One start for the whole run: passing a checkpoint does not start the drying sound again.
    EXPECT_EQ(played("sfx23722015"), 1);
    up(0, at);
    step();
}

TEST_F(Dry, AFingerPutOnMidRunCarriesACheckpointWithoutRestartingTheSound) {
    toDrying();
    auto* b = bar();
    const Vec2 at = center(sun());
    tap(at);
    // One second is about 100 ticks: the counter is near 1.1, still short of the checkpoint at
    // 2.07.
    advance(1);
    eng::Mixer::get().clearHistory();
    down(0, at);
    step();
    EXPECT_EQ(played("sfx23722027"), 0) << "a touch while the tick runs only claims";
    // Two more seconds bring it to about 3.1, past 2.07 and before 3.95, so the index is 2 and the
    // run goes on.
    for (int f = 0; f < 120; ++f) step();
    EXPECT_TRUE(b->_viewSchedule);
    EXPECT_EQ(b->_index, 2);
    EXPECT_EQ(played("sfx23722029"), 1);
    EXPECT_EQ(played("sfx23722015"), 0);
    up(0, at);
    step();
}

TEST_F(Dry, TheSunIsRefusedBeforeItLandsAndTheBarSwallowsTouches) {
    enter({.isSpread = true});
    ricekit::RiceRoad road;
    ASSERT_TRUE(road.rake()) << road.failure;
    ASSERT_TRUE(until(Stage::ZoomOut, 3));
    // By now the sun is in the scene but has not landed, the time in which a tap must do nothing.
    advance(1.2f);
    ASSERT_TRUE(sun());
    EXPECT_FALSE(sun()->_canTouch);
    eng::Mixer::get().clearHistory();
    tap(center(sun()));
    EXPECT_EQ(played("sfx23722027"), 0);
    ASSERT_TRUE(until(Stage::Drying, 2));
    EXPECT_EQ(dv::NV::calls().back(), "removeAd");
    // A touch on the bar is claimed by the bar.
    down(0, center(bar()));
    step();
    EXPECT_TRUE(eng::Director::get().touch().isHeld(bar()));
    up(0, center(bar()));
    step();
}

TEST_F(Dry, TheCheerTalksThreeLoopsWhateverTheVoiceAndThePassageFollows) {
    // A short and a long voice: the number of loops may follow neither.
    for (double voice : {0.5, 9.0}) {
        SCOPED_TRACE(voice);
        restart();
        toDrying();
        eng::Mixer::get().setLength("v237145", voice);
        dropVoiceLengths();  // v237144 and v237183 without lengths: 4 s each
        eng::Mixer::get().setLength("v237145", voice);
        const Vec2 at = center(sun());
        down(0, at);
        for (int f = 0; f < 600 && bar()->_times < 6; ++f) step();
        up(0, at);
        step();
        // The counter's end plays v237144, which has no length set and so counts as 4 s; the cheer
        // begins after it.
        advance(4.0f);
        ASSERT_EQ(main()->stage(), Stage::Cheer);
        auto* panda = findOf<farmlandharvest::Pandaencourage>();
        ASSERT_TRUE(panda);
        int loops = 0;
        for (int f = 0; f < 600 && main()->stage() == Stage::Cheer; ++f) {
            // Only a rise of _time counts as a loop; a reset to a lower value does not.
            const int before = panda->_time;
            step();
            loops += panda->_time != before && panda->_time > before ? 1 : 0;
        }
        EXPECT_EQ(loops, 3);
        ASSERT_EQ(main()->stage(), Stage::Passage);
        auto* loading = findOf<farmlandharvest::Loading>();
        ASSERT_TRUE(loading);
        const Vec2 shake = loading->_shake;
        host::game().clearEntries();
        // 4.5 s less one frame: nothing is entered yet, and the next frame must bring the one
        // entry. This pins the moment to a single frame.
        advance(4.5f - 1.0f / 60);
        EXPECT_EQ(host::game().entries().size(), 0u);
        EXPECT_EQ(loading->_pieces, 75);
        EXPECT_EQ(loading->_shake, shake);
        step();
        ASSERT_EQ(host::game().entries().size(), 1u);
        EXPECT_EQ(host::game().lastEntry()->name, "riceshelling");
        EXPECT_TRUE(host::game().lastEntry()->params.empty());
    }
}

}  // namespace
