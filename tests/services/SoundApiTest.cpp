/*
 * Checks the sound calls that turn numeric ids into clip names and act on the returned handles.
 * Calls go in through soundEffect, soundVoice and sound, and their effects are mostly read back
 * from the engine's mixer, whose clock advances with the director's steps. A refused id gives
 * handle 0 and a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Sound.h"

using namespace dv;

namespace {
class SoundApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        oldSink = eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    // The sink captures the fixture and must not outlive it.
    void TearDown() override { eng::setLogSink(oldSink); }
    static void advance(double seconds) {
        int steps = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < steps; ++i) eng::Director::get().step(1.0f / 60);
    }
    static eng::Mixer& mixer() { return eng::Mixer::get(); }
    std::shared_ptr<eng::Scene> scene;
    std::vector<std::string> logs;
    eng::LogSink oldSink;
};
}  // namespace

TEST_F(SoundApiTest, IdsMapToAssetNames) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, so one table can hold calls
        // that take strings and calls that take integers.
        SoundHandle (*play)();
        const char* clip;
    } cases[] = {
        {[] { return soundEffect::play("23726005"); }, "sfx23726005"},
        {[] { return soundEffect::play(23720001); }, "sfx23720001"},
        {[] { return soundEffect::play(23730099); }, "sfx23730099"},
        {[] { return soundEffect::play("17901001"); }, "17901001"},
        {[] { return soundEffect::play(23700001); }, "23700001"},
        {[] { return soundEffect::play(23730100); }, "23730100"},
        {[] { return soundEffect::playEffectsfx("23700001"); }, "sfx23700001"},
        {[] { return soundEffect::playEffect(23709023); }, "23709023"},
        {[] { return soundVoice::play("237194"); }, "v237194"},
        {[] { return soundVoice::playEffectv(237197); }, "v237197"},
        {[] { return sound::playMusic("23712"); }, "bgm23712"},
        {[] { return sound::playMusic(1); }, "bgm00001"},
        {[] { return sound::playMusicBackgroundbgm(23713); }, "bgm23713"},
    };
    // Plain effects get the sfx prefix only for some ids: 23730099 has it, while 23730100 and
    // 23700001 are used bare. playEffectsfx adds it to 23700001 as well. Music ids are padded with
    // zeros to five digits, so 1 becomes bgm00001.
    for (const auto& c : cases) {
        SoundHandle h = c.play();
        ASSERT_NE(h, 0u) << c.clip;
        EXPECT_EQ(mixer().clipName(h), c.clip);
        EXPECT_EQ(mixer().history().back(), c.clip);
    }
}

TEST_F(SoundApiTest, MalformedIdsPlayNothingAndSayWhy) {
    struct Case {
        SoundHandle (*play)();
    } cases[] = {
        {[] { return soundEffect::play("2372600"); }},     // 7 digits
        {[] { return soundEffect::play("sfx23726005"); }},  // a name, not an id
        {[] { return soundEffect::play(-5); }},
        {[] { return soundEffect::playEffectsfx("2372600a"); }},
        {[] { return soundVoice::play("2371944"); }},
        {[] { return sound::playMusic(123456); }},
        {[] { return sound::playMusic(""); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.play(), 0u);
    EXPECT_TRUE(mixer().history().empty());
    // Each refused call logs exactly one line, so the number of lines equals the number of cases.
    EXPECT_EQ(logs.size(), std::size(cases));
    // Handle 0 is accepted everywhere and does nothing.
    sound::stopSound(0);
    sound::setVolume(0, 0.5f);
    sound::setTimeCallback(0, 1.0, [] {});
    sound::setCurrentTime(0, 1.0);
    sound::clearTimeCallback(0);
    soundEffect::soundSlow(0, 0, 0.5, scene.get());
}

TEST_F(SoundApiTest, StretchLoopsByTimeCallbackUntilClearedThenPlaysOut) {
    // The boil loop: 0.81..7.8 repeats on a clip of 8.5 s.
    mixer().setLength("sfx23728020", 8.5);
    SoundHandle h = soundEffect::play("23728020");
    int passes = 0;
    sound::setTimeCallback(h, 7.8, [&] {
        ++passes;
        sound::setCurrentTime(h, 0.81);
    });
    // The first pass comes at 7.8 s and later ones every 7.8 - 0.81 = 6.99 s, at 14.79 and 21.78.
    // The run stops a second after the third, with the position near 1.81.
    advance(7.8 + 6.99 * 2 + 1.0);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(mixer().isPlaying(h));
    sound::clearTimeCallback(h);
    bool finished = false;
    sound::setFinishCallback(h, [&] { finished = true; });
    // About 8.5 - 1.81 = 6.69 s of the clip are left, so this reaches the end, going past 7.8
    // without another pass.
    advance(8.5);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(mixer().isPlaying(h));
}

TEST_F(SoundApiTest, SoundSlowFadesOutAndStops) {
    mixer().setLength("sfx23726024", 3.0);
    SoundHandle h = soundEffect::play("23726024");
    auto node = eng::Node::create();
    scene->addChild(node);
    // The fade goes to 0 over 0.5 s, so the volume is near one half after 0.25 s. The clip lasts 3
    // s, so its stop at about 0.55 s comes from the fade and not from its end.
    soundEffect::soundSlow(h, 0, 0.5, node.get());
    node->removeFromParent();  // the node going away does not freeze the fade
    advance(0.25);
    EXPECT_NEAR(mixer().volume(h), 0.5f, 0.05f);
    advance(0.3);
    EXPECT_FALSE(mixer().isPlaying(h));
}

TEST_F(SoundApiTest, StopSoundAndSetVolume) {
    SoundHandle h = soundVoice::play("237194");
    sound::setVolume(h, 0.4f);
    EXPECT_FLOAT_EQ(mixer().volume(h), 0.4f);
    bool finished = false;
    // An explicit stop does not count as finishing, so this callback must stay silent however long
    // the clock runs on.
    sound::setFinishCallback(h, [&] { finished = true; });
    sound::stopSound(h);
    EXPECT_FALSE(mixer().isPlaying(h));
    advance(2.0);
    EXPECT_FALSE(finished);
}

TEST_F(SoundApiTest, GetVoiceTimeGivesTableLengthOrFallback) {
    mixer().setLength("v237194", 2.5);
    // The argument is the full clip name with its prefix, not a bare id. The second argument comes
    // back only when no length is known for that name.
    EXPECT_DOUBLE_EQ(soundVoice::getVoiceTime("v237194", 1.0), 2.5);
    EXPECT_DOUBLE_EQ(soundVoice::getVoiceTime("sfx_not_in_table", 3.0), 3.0);
}
