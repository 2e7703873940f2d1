/*
 * Drives the mixer's clock by stepping the director at 1/60 s and checks positions, callbacks,
 * fades, scene ownership and history, so time is simulated and never waited for. SetUp starts each
 * test on a fresh director with an empty running scene, and sounds played through play() belong to
 * that scene. Log lines go to a vector of the fixture, where a test can count them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/audio/Mixer.h"

using namespace eng;

namespace {

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh director also brings fresh mixer state, so handles and history of the previous
        // test cannot leak in. The sink is swapped after this, so lines logged by the reset itself
        // are not collected.
        Director::reset();
        scene = Scene::create();
        Director::get().runWithScene(scene);
        oldSink = setLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        // The installed sink captures the fixture, so it must be put back before the fixture is
        // destroyed. The error handler is cleared for the same reason: a test's handler may refer
        // to its locals.
        setLogSink(oldSink);
        setErrorHandler(nullptr);
    }
    // Runs the nearest whole number of frames, so the time that passes can differ from the
    // argument by up to half a frame. For example, 9.41 s is 564.6 frames and runs as 565 steps,
    // or about 9.4167 s.
    static void advance(double seconds) {
        int steps = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < steps; ++i) Director::get().step(1.0f / 60);
    }
    static Mixer& mixer() { return Mixer::get(); }

    std::shared_ptr<Scene> scene;
    std::vector<std::string> logs;
    LogSink oldSink;
};

constexpr double kFrame = 1.0 / 60;

}  // namespace

TEST_F(MixerTest, ClockAdvancesPositionAndEndsClipWithEndCallback) {
    mixer().setLength("test_two_seconds", 2.0);
    SoundHandle h = mixer().play("test_two_seconds");
    int ended = 0;
    mixer().setEndCallback(h, [&] { ++ended; });
    EXPECT_EQ(mixer().length(h), 2.0);

    advance(1.0);
    EXPECT_NEAR(mixer().position(h), 1.0, 1e-4);
    EXPECT_TRUE(mixer().isPlaying(h));
    // This makes 119 steps in all, one frame short of the 2 s end; the two frames after it go past
    // the end.
    advance(1.0 - kFrame);
    EXPECT_TRUE(mixer().isPlaying(h));
    EXPECT_EQ(ended, 0);
    advance(kFrame * 2);
    EXPECT_FALSE(mixer().isPlaying(h));
    EXPECT_EQ(ended, 1);
    advance(1.0);
    EXPECT_EQ(ended, 1);
}

// The delayed call comes due while a step is running. The new sound must not be credited with the
// time before it started, so its position is still 0 when that step is over.
TEST_F(MixerTest, SoundStartedInsideAStepStartsAtThatMoment) {
    mixer().setLength("test_late", 2.0);
    SoundHandle h = 0;
    scene->performWithDelay([&] { h = mixer().play("test_late"); }, 0.5f);
    advance(0.5);
    // A handle of 0 would mean that the delayed call never ran, and the position checks below
    // would say nothing.
    ASSERT_NE(h, 0u);
    EXPECT_NEAR(mixer().position(h), 0.0, 1e-6);
    advance(1.0);
    EXPECT_NEAR(mixer().position(h), 1.0, 1e-4);
}

TEST_F(MixerTest, TimeCallbackWithSetPositionLoopsAStretchUntilCleared) {
    // Plays 0..2.025 once, then loops 2.025..8.41 on a clip of 9 s.
    mixer().setLength("test_fire", 9.0);
    SoundHandle h = mixer().play("test_fire");
    int fired = 0, ended = 0;
    mixer().setTimeCallback(h, 8.41, [&] {
        ++fired;
        mixer().setPosition(h, 2.025);
    });
    mixer().setEndCallback(h, [&] { ++ended; });

    advance(9.41);  // one pass at 8.41, then 1 s into the stretch, overshoot carried over
    EXPECT_EQ(fired, 1);
    // The expected value uses the director's own time because advance() rounds: after 565 steps
    // the position is about 2.025 + 1.0067 = 3.0317, which a plain 1 s would miss by more than the
    // tolerance.
    EXPECT_NEAR(mixer().position(h), 2.025 + (Director::get().time() - 8.41), 1e-4);

    // Each pass comes 8.41 - 2.025 = 6.385 s after the one before. The next after 27.565 would be
    // at 33.95, so four passes fit into 30 s.
    advance(30 - 9.41);  // further passes at 14.795, 21.18, 27.565
    EXPECT_EQ(fired, 4);
    EXPECT_TRUE(mixer().isPlaying(h));
    EXPECT_GE(mixer().position(h), 2.025);
    EXPECT_LT(mixer().position(h), 8.41);

    // Cleared: the clip plays on from where it is to its end at 9 s.
    double left = 9.0 - mixer().position(h);
    mixer().clearTimeCallback(h);
    // Two frames of margin on either side of the end absorb the rounding in advance(). With about
    // 4.54 s left, 270 steps run here and the end falls between steps 272 and 273.
    advance(left - 2 * kFrame);
    EXPECT_TRUE(mixer().isPlaying(h));
    advance(4 * kFrame);
    EXPECT_FALSE(mixer().isPlaying(h));
    EXPECT_EQ(fired, 4);
    EXPECT_EQ(ended, 1);
}

TEST_F(MixerTest, TimeCallbackWithoutRewindFiresOncePerPass) {
    mixer().setLength("test_loop", 1.0);
    SoundHandle h = mixer().play("test_loop", true);
    int fired = 0, ended = 0;
    mixer().setTimeCallback(h, 0.5, [&] { ++fired; });
    mixer().setEndCallback(h, [&] { ++ended; });
    // Wrapping round arms the callback again without another setTimeCallback. After 195 steps the
    // clip has wrapped three times, which leaves 3.25 - 3 = 0.25 s.
    advance(3.25);  // passes 0.5, 1.5, 2.5
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(mixer().isPlaying(h));
    EXPECT_NEAR(mixer().position(h), 0.25, 1e-3);
    EXPECT_EQ(ended, 0);  // a looping clip never plays out
}

TEST_F(MixerTest, FadesMoveVolumeOverTimeAndOptionallyStop) {
    mixer().setLength("test_long", 5.0);
    SoundHandle keep = mixer().play("test_long");
    SoundHandle out = mixer().play("test_long");
    int ended = 0;
    mixer().setEndCallback(out, [&] { ++ended; });
    // The two fades differ only in the last argument, which decides whether the sound stops on
    // reaching the target. Without it, the sound plays on silently.
    mixer().fadeTo(keep, 0.0f, 1.0, false);
    mixer().fadeTo(out, 0.0f, 1.0, true);

    advance(0.5);
    EXPECT_NEAR(mixer().volume(keep), 0.5f, 0.01f);
    EXPECT_NEAR(mixer().volume(out), 0.5f, 0.01f);
    advance(0.5 + kFrame);
    EXPECT_TRUE(mixer().isPlaying(keep));
    EXPECT_FALSE(mixer().isFading(keep));
    EXPECT_EQ(mixer().volume(keep), 0.0f);
    EXPECT_FALSE(mixer().isPlaying(out));
    EXPECT_EQ(ended, 0);  // stopped by the fade, not played out

    // A fade up from the current volume; setVolume cancels it.
    mixer().fadeTo(keep, 1.0f, 2.0);
    advance(1.0);
    EXPECT_NEAR(mixer().volume(keep), 0.5f, 0.01f);
    // Left alone, the fade would reach 1.0 a second later, so a volume still at 0.2 shows that it
    // was dropped.
    mixer().setVolume(keep, 0.2f);
    advance(1.0);
    EXPECT_EQ(mixer().volume(keep), 0.2f);
}

TEST_F(MixerTest, VolumeIsClampedToZeroOne) {
    SoundHandle h = mixer().play("test_volume");
    // The cases lie inside the range, beyond both limits and exactly on them. Exact comparison
    // works because a value is either kept as it is or replaced by a limit.
    struct Case {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (auto c : cases) {
        mixer().setVolume(h, c.in);
        EXPECT_EQ(mixer().volume(h), c.out) << c.in;
    }
}

TEST_F(MixerTest, SceneOwnedSoundsStopWhenTheirSceneGoesAway) {
    mixer().setLength("test_amb", 9.0);
    SoundHandle effect = mixer().play("test_amb");
    int fired = 0;
    // The rewind to 0.5 would make this fire again every half second, next at 1.5 s. The scene is
    // replaced at 1.25 s, so a count that stays at 1 shows that the callback went with the sound.
    mixer().setTimeCallback(effect, 1.0, [&] {
        ++fired;
        mixer().setPosition(effect, 0.5);
    });
    SoundHandle music = mixer().playMusic("test_music");
    advance(1.25);
    EXPECT_EQ(fired, 1);

    auto next = Scene::create();
    Director::get().replaceScene(next);
    // Started while the next scene is pending: it belongs to that scene.
    SoundHandle incoming = mixer().play("test_amb");
    advance(kFrame);
    EXPECT_FALSE(mixer().isPlaying(effect));
    EXPECT_FALSE(mixer().hasTimeCallback(effect));
    EXPECT_TRUE(mixer().isPlaying(incoming));
    EXPECT_TRUE(mixer().isPlaying(music));  // music belongs to no scene
    advance(3.0);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(mixer().isPlaying(incoming));
}

TEST_F(MixerTest, SoundsOfTheOutgoingSceneStopWhenAFadeEnds) {
    // The sound loops, so it cannot run out by itself and only the scene change can end it.
    SoundHandle h = mixer().play("test_loop_fade", true);
    Director::get().replaceScene(Scene::create(), Fade{0.5f, {255, 255, 255}});
    advance(0.25);
    EXPECT_TRUE(mixer().isPlaying(h));  // its scene is still fading out
    advance(0.5);
    EXPECT_FALSE(mixer().isPlaying(h));
}

TEST_F(MixerTest, UnknownClipGetsDefaultLengthWithOneLogLine) {
    SoundHandle h = mixer().play("test_no_such_clip");
    EXPECT_EQ(mixer().length(h), Mixer::kDefaultLength);
    EXPECT_FALSE(mixer().knownLength("test_no_such_clip").has_value());
    mixer().play("test_no_such_clip");
    int lines = 0;
    // Only lines that name the clip are counted, each adding 1, so unrelated log output does not
    // disturb the result.
    for (auto& l : logs) lines += l.find("test_no_such_clip") != std::string::npos;
    EXPECT_EQ(lines, 1);
    advance(Mixer::kDefaultLength + kFrame);
    EXPECT_FALSE(mixer().isPlaying(h));
}

TEST_F(MixerTest, MusicIsOneTrackAndHistoryListsStartedClips) {
    SoundHandle a = mixer().playMusic("test_bgm_a");
    SoundHandle e = mixer().play("test_sfx");
    SoundHandle b = mixer().playMusic("test_bgm_b");
    EXPECT_FALSE(mixer().isPlaying(a));
    EXPECT_TRUE(mixer().isPlaying(b));
    EXPECT_EQ(mixer().music(), b);
    EXPECT_TRUE(mixer().isLooping(b));
    EXPECT_TRUE(mixer().isPlaying(e));
    // History keeps the order of starting, and a track that was stopped since stays listed.
    EXPECT_EQ(mixer().history(), (std::vector<std::string>{"test_bgm_a", "test_sfx", "test_bgm_b"}));
    advance(10.0);
    EXPECT_TRUE(mixer().isPlaying(b));  // looping music outlasts its clip length
}

TEST_F(MixerTest, ThrowingCallbackGoesToTheErrorHandlerAndPlayGoesOn) {
    std::vector<std::string> errors;
    // Both arguments are joined into one string, so the checks below hold whichever of the two
    // carries the text.
    setErrorHandler([&](const std::string& msg, const std::string& trace) { errors.push_back(msg + "|" + trace); });
    mixer().setLength("test_throw", 2.0);
    SoundHandle h = mixer().play("test_throw");
    mixer().setTimeCallback(h, 0.5, [] { throw std::runtime_error("boom"); });
    advance(1.0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(errors[0].find("sound callback"), std::string::npos);
    EXPECT_NEAR(mixer().position(h), 1.0, 1e-3);
}

TEST_F(MixerTest, FreshDirectorGivesFreshMixerState) {
    SoundHandle h = mixer().play("test_before_reset", true);
    ASSERT_TRUE(mixer().isPlaying(h));
    // The old handle is still queried after the reset and must simply report that it is not
    // playing.
    Director::reset();
    EXPECT_FALSE(mixer().isPlaying(h));
    EXPECT_TRUE(mixer().history().empty());
    // The new director's steps drive the clock.
    Director::get().runWithScene(Scene::create());
    mixer().setLength("test_after_reset", 3.0);
    SoundHandle g = mixer().play("test_after_reset");
    advance(1.0);
    EXPECT_NEAR(mixer().position(g), 1.0, 1e-4);
}

TEST_F(MixerTest, RewindToTheCallbackTimeDoesNotSpin) {
    mixer().setLength("test_spin", 2.0);
    SoundHandle h = mixer().play("test_spin");
    int fired = 0;
    mixer().setTimeCallback(h, 1.0, [&] {
        ++fired;
        mixer().setPosition(h, 1.0);
    });
    advance(1.5);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(mixer().position(h), 1.5, 1e-3);
}
