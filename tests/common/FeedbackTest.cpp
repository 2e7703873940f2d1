/*
 * Tests the shared PMethod helpers on real nodes by stepping the engine's clock and reading
 * scales, colours, volumes and shader uniforms at chosen moments. Several helpers keep their state
 * per node, reached through pm.of(node), such as the busy flag of a bounce, the wave clock or the
 * iris link; the tests look there as well as at the node. Many of the effects run as actions, so a
 * check usually follows a step or an until. Moments are picked just before and just after a
 * change, to fix its time without depending on the exact frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "framework/A.h"
#include "engine/render/ShaderProgram.h"
#include "host/Settings.h"
#include "tests/common/PMethodKit.h"

using common::GuideState;

using commontest::PMethodTest;
using eng::Vec2;

namespace {

// A missing program or uniform gives NAN, which equals nothing, so a comparison with it fails as
// an ordinary expectation and no null pointer is read.
float uniform1(const eng::Node& n, const std::string& name) {
    const auto& p = n.getShaderProgram();
    if (!p || !p->uniform(name)) return NAN;
    return p->uniform(name)->value[0];
}

// Fills the four channels with NAN for the same reason, so a test may index the result without a
// check.
std::array<float, 4> uniform4(const eng::Node& n, const std::string& name) {
    const auto& p = n.getShaderProgram();
    if (!p || !p->uniform(name)) return {NAN, NAN, NAN, NAN};
    return p->uniform(name)->value;
}

}  // namespace

TEST_F(PMethodTest, DropBounce) {
    struct Case {
        float sx, sy;
        std::optional<float> strength;
        Vec2 firstStep;
        float rest;
    } cases[] = {
        {0.8f, 1.0f, std::nullopt, {1.05f, 0.8f}, 0.9f},
        {1.0f, 1.0f, 2.0f, {1.3f, 0.8f}, 1.0f},
        {0.5f, 0.5f, 0.5f, {0.575f, 0.45f}, 0.5f},
    };
    // The rows fit one rule: rest is the mean of both scales, and the first step is rest + 0.15
    // and rest - 0.1, times the strength, which is 1 when left out. Row one: (0.8 + 1) / 2 = 0.9,
    // then 1.05 and 0.8. Row two with strength 2: 1.3 and 0.8.
    for (const auto& c : cases) {
        auto node = sprite(layer.get(), {300, 300});
        node->scale(c.sx, c.sy);
        int calls = 0, dropped = 0;
        double start = now();
        pm.feedback(node, c.strength, [&] { ++calls; });
        // In spite of its name the flag means busy: true from the call until the bounce ends, then
        // false again.
        EXPECT_TRUE(pm.of(node).isfirst);
        until(start + 0.1);
        EXPECT_NEAR(node->getScaleX(), c.firstStep.x, 1e-3);
        EXPECT_NEAR(node->getScaleY(), c.firstStep.y, 1e-3);
        pm.feedback(node, 5.0f, [&] { ++dropped; });  // during the bounce: dropped with its callback
        // The callback is pinned between 0.45 and 0.55 s after the call.
        until(start + 0.45);
        EXPECT_EQ(calls, 0);
        until(start + 0.55);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(pm.of(node).isfirst);
        EXPECT_NEAR(node->getScaleX(), c.rest, 1e-4);
        EXPECT_NEAR(node->getScaleY(), c.rest, 1e-4);
        // Waits far beyond a whole bounce, so that a second call that was queued and not dropped
        // would show up here.
        until(start + 2);
        EXPECT_EQ(dropped, 0);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(PMethodTest, SquashRunsAlongsideItself) {
    auto node = sprite(layer.get(), {300, 300});
    // The node starts at 0.5 but the call names 2, so the legs and the final scale must come from
    // the argument.
    node->scale(0.5f);
    pm.shakeNodeDuang(node, 2.0f);
    // Steps of 0.04 s land on the legs' ends (0.12, 0.24, 0.32 s).
    auto steps = [](int n) {
        // The engine is stepped directly because the usual 1/60 s frames do not land on 0.12 s:
        // that would be 7.2 frames.
        for (int i = 0; i < n; ++i) eng::Director::get().step(0.04f);
    };
    steps(3);
    EXPECT_NEAR(node->getScaleX(), 2.1f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.7f, 1e-4);
    steps(3);
    EXPECT_NEAR(node->getScaleX(), 1.7f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 2.1f, 1e-4);
    // One step is half of the last leg of 0.08 s, so x is midway between 1.7 and 2: 1.85.
    steps(1);
    EXPECT_NEAR(node->getScaleX(), 1.85f, 1e-4) << "half way back";
    steps(1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    pm.shakeNodeDuang(node);  // the node's x scale
    // Called before any step, while the scale is still 2, so both runs aim at 2 and the node ends
    // there however they overlap.
    pm.shakeNodeDuang(node);
    step();
    EXPECT_EQ(node->numberOfRunningActions(), 2u) << "no busy flag";
    until(1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
}

TEST_F(PMethodTest, SoundFadesInTenths) {
    auto& mixer = eng::Mixer::get();
    dv::SoundHandle h = mixer.play("ambience", true);
    mixer.setVolume(h, 0.3f);  // the fade starts from 1 whatever the volume
    pm.musicFadeOut(layer, h, 0.2f);
    // Holds only changes of volume. The tenths come 0.02 s apart, longer than a frame of 1/60 s,
    // so no frame takes two of them and none is missed.
    std::vector<float> seen;
    for (int i = 0; i < 20; ++i) {
        step();
        if (seen.empty() || seen.back() != mixer.volume(h)) seen.push_back(mixer.volume(h));
        // Ten frames are 0.167 s, after the ninth tenth at 0.16 s; the eleventh frame ends at
        // 0.183 s, after the last one at 0.18 s.
        if (i == 9) {
            EXPECT_FLOAT_EQ(mixer.volume(h), 0.1f) << "0.1 until 0.18 s";
        }
        if (i == 10) {
            EXPECT_FLOAT_EQ(mixer.volume(h), 0.0f) << "exactly 0 at 0.18 s";
        }
    }
    std::vector<float> want{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f};
    // The floats are compared exactly, so rounding errors that build up from tenth to tenth would
    // fail here.
    EXPECT_EQ(seen, want);
    EXPECT_TRUE(mixer.isPlaying(h)) << "the fade does not stop the sound";

    pm.musicFadeIn(layer, h, 1.0f);
    // The fade in sets the volume to 0 within the call itself, before any frame.
    EXPECT_FLOAT_EQ(mixer.volume(h), 0.0f);
    seen.clear();
    // 70 frames are 1.17 s, enough for tenths 0.1 s apart. The list starts at 0.1 and not at 0
    // because the first tenth is taken in the first frame.
    for (int i = 0; i < 70; ++i) {
        step();
        if (seen.empty() || seen.back() != mixer.volume(h)) seen.push_back(mixer.volume(h));
    }
    want = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    EXPECT_EQ(seen, want);
}

TEST_F(PMethodTest, FallingLeaf) {
    // Both endings are run: the leaf removed on arrival, and the leaf left lying.
    for (bool remove : {true, false}) {
        auto leaf = sprite(layer.get(), {100, 600});
        int arrived = 0;
        double start = now();
        bool turned = false, flipped = false;
        pm.playLeafAnim(leaf, {100, 100}, remove, 200.0f, [&] { ++arrived; });
        // Sway and flip pass through their neutral values, so every frame is looked at and one hit
        // is enough. The loop stops 0.05 s before the arrival at 500 / 200 = 2.5 s.
        while (now() < start + 2.45) {
            step();
            turned = turned || leaf->getRotation() != 0;
            flipped = flipped || std::fabs(leaf->getScaleX() - 1) > 0.01f;
        }
        EXPECT_TRUE(turned) << "it sways";
        EXPECT_TRUE(flipped) << "it flips";
        EXPECT_GT(leaf->getPosition().y, 100);
        EXPECT_EQ(arrived, 0);
        until(start + 2.55);  // 500 points at 200 points a second
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(leaf->getPosition(), (Vec2{100, 100}));
        // The test's own pointer keeps the leaf readable after its removal, so the checks below
        // work in both rounds.
        EXPECT_EQ(leaf->isDestroyed(), remove);
        EXPECT_EQ(leaf->numberOfRunningActions(), 0u) << "flip and sway end with the flight";
        // The leaf keeps the angle it landed with; a sway still running would change it in the
        // next 1.45 s.
        float r = leaf->getRotation();
        until(start + 4);
        EXPECT_EQ(leaf->getRotation(), r);
        EXPECT_EQ(arrived, 1);
    }
    auto leaf = sprite(layer.get(), {0, 450});
    EXPECT_EQ(pm.getRangeVelocity().min, 400);
    EXPECT_EQ(pm.getRangeVelocity().max, 500);
    // The speed may be anything in the range, so many calls are checked against its ends: 450 /
    // 500 = 0.9 s and 450 / 400 = 1.125 s.
    for (int i = 0; i < 50; ++i) {
        float t = pm.getTime({0, 0}, leaf);
        EXPECT_GE(t, 0.9f - 1e-5f);
        EXPECT_LE(t, 1.125f + 1e-5f);
    }
    // A given speed and start replace the range and the leaf's own position: from (300, 400) to
    // the origin is 500, at 100 a second 5 s.
    EXPECT_FLOAT_EQ(pm.getTime({0, 0}, leaf, 100.0f, Vec2{300, 400}), 5.0f);
}

TEST_F(PMethodTest, ColourRampOfANode) {
    auto node = sprite(layer.get(), {300, 300});
    pm.changeColor(node, {0, 0, 0}, {255, 255, 255});
    // 30 steps of 8.5 per channel, the first at once and then every 1/60 s: by the end of
    // frame i the steps up to (i + 1) / 60 s have been taken.
    for (int i = 0; i < 29; ++i) {
        step();
        // Frame 0 ends at 1/60 s and has taken the step at 0 and the one at 1/60, hence two steps
        // and a value of 17.
        const int taken = i + 2;
        // An odd number of steps ends in a half, which is rounded away from zero: three steps make
        // 25.5 and give 26.
        const auto want = static_cast<uint8_t>(std::lround(8.5 * taken));
        ASSERT_EQ(node->getColor(), (eng::Color3B{want, want, want})) << "frame " << i;
    }
    // The node is already white after 29 frames, yet the action must live one frame longer.
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "the final set comes at 0.5 s";
    step();
    EXPECT_EQ(node->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // The step count is rounded: 0.5 s in steps of 0.3 s is two steps of half the way.
    pm.changeColor(node, {0, 100, 200}, {200, 100, 0}, 0.5f, 0.3f);
    // 0.5 / 0.3 is 1.67, rounded to 2. The first half is taken at once and the second at 0.3 s, so
    // the colour still stands at about 0.27 s and has changed well before 0.67 s.
    step();
    EXPECT_EQ(node->getColor(), (eng::Color3B{100, 100, 100}));
    until(now() + 0.25);
    EXPECT_EQ(node->getColor(), (eng::Color3B{100, 100, 100}));
    until(now() + 0.4);
    EXPECT_EQ(node->getColor(), (eng::Color3B{200, 100, 0}));

    // A step time of zero or less is refused: no action starts, one message is logged per call,
    // and the colour stays as it was.
    for (float bad : {0.0f, -1.0f}) {
        pm.changeColor(node, {0, 0, 0}, {10, 10, 10}, 0.5f, bad);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
    EXPECT_EQ(countLog("changeColor"), 2);
    until(now() + 1);
    EXPECT_EQ(node->getColor(), (eng::Color3B{200, 100, 0}));
    // Only has to return without touching the missing node; the log was counted before this call.
    pm.changeColor(nullptr, {0, 0, 0}, {1, 1, 1});
}

TEST_F(PMethodTest, WaveClockTicksAt30HzAndWraps) {
    auto soup = sprite(layer.get(), {500, 300});
    eng::ActionHandle clock = pm.shaderWave(soup, 0.01f, 2, 3, 0, common::Rgba{0.5f, 0.6f, 0.7f, 0.8f});
    EXPECT_TRUE(clock.isRunning());
    ASSERT_TRUE(soup->getShaderProgram());
    EXPECT_FLOAT_EQ(uniform1(*soup, "u_high"), 0.01f);
    EXPECT_FLOAT_EQ(uniform1(*soup, "u_waveNum"), 3);
    EXPECT_FLOAT_EQ(uniform1(*soup, "u_offY"), 0);
    std::vector<float> ticks;
    // NAN equals nothing, so the first value read counts as a tick.
    float last = NAN;
    for (int i = 0; i < 220; ++i) {
        step();
        float t = uniform1(*soup, "u_time");
        if (!(t == last)) ticks.push_back(t);
        last = t;
    }
    // A wrap needs about 95 ticks of 1/15, as 2 pi / (1/15) is 94.2. 220 frames give about 110,
    // enough for one wrap and too few for two.
    ASSERT_GE(ticks.size(), 100u);
    int wraps = 0;
    for (size_t i = 1; i < ticks.size(); ++i) {
        float d = ticks[i] - ticks[i - 1];
        if (d < 0) {
            ++wraps;
            // The overshoot is kept at the wrap and not reset to 0: tick 95 is 6.333 - 6.283 =
            // 0.05.
            EXPECT_NEAR(ticks[i], std::fmod(i * 2 / 30.0, 2 * M_PI), 1e-4);
        } else {
            EXPECT_NEAR(d, 1.0f / 15, 1e-4) << "tick " << i;
        }
        EXPECT_LT(ticks[i], 2 * M_PI);
    }
    EXPECT_EQ(wraps, 1) << "wraps at 2 pi";
    auto rgb = uniform4(*soup, "colorRgb");
    EXPECT_FLOAT_EQ(rgb[0], 0.5f);
    EXPECT_FLOAT_EQ(rgb[3], 0.8f);
    // The clock has no end of its own in this test, so its handle is used to stop it.
    clock.stop();
}

TEST_F(PMethodTest, MixingShaderKeepsOneClockAndRampsItsColours) {
    auto soup = sprite(layer.get(), {500, 300});
    pm.shaderMix(soup);
    // The clock is kept in the helper's state for the node, which is how a later shaderMix can
    // find it.
    auto clock = pm.of(soup)._waveAction;
    ASSERT_TRUE(clock);
    EXPECT_FLOAT_EQ(uniform1(*soup, "u_high"), 0.015f);
    EXPECT_FLOAT_EQ(uniform1(*soup, "u_waveNum"), 6);
    auto start = uniform4(*soup, "star_color");
    EXPECT_FLOAT_EQ(start[0], 195 / 255.0f);
    EXPECT_FLOAT_EQ(start[1], 236 / 255.0f);
    EXPECT_FLOAT_EQ(start[2], 246 / 255.0f);
    EXPECT_FLOAT_EQ(uniform1(*soup, "step"), 0);

    // changeSoupColor over 2 s: step rises by 1/60 at once and every 1/30 s, 1 after 59 waits.
    pm.changeSoupColor(soup, {1, 0, 0, 1}, {0, 0, 1, 1}, 0.5f, std::nullopt, 2);
    // The factor 0.5 scales the start colour, alpha included; the end colour has no factor and
    // keeps its 1. Both are set by the call, before any step.
    EXPECT_FLOAT_EQ(uniform4(*soup, "star_color")[0], 0.5f);
    EXPECT_FLOAT_EQ(uniform4(*soup, "star_color")[3], 0.5f);
    EXPECT_FLOAT_EQ(uniform4(*soup, "end_color")[2], 1.0f);
    step();
    EXPECT_NEAR(uniform1(*soup, "step"), 1.0f / 60, 1e-6);
    until(now() + 1.0 / 30);
    EXPECT_NEAR(uniform1(*soup, "step"), 2.0f / 60, 1e-6);
    // About 0.05 s of the ramp have passed, so this ends near 1.94 s: the rise at 58/30 = 1.933 s
    // is in, the one at 59/30 = 1.967 s is not. The next wait of 0.03 s crosses it.
    until(now() + 59.0 / 30 - 2.0 / 30 - 0.01);
    EXPECT_NEAR(uniform1(*soup, "step"), 59.0f / 60, 1e-6);
    until(now() + 0.03);
    EXPECT_FLOAT_EQ(uniform1(*soup, "step"), 1.0f);
    until(now() + 1);
    EXPECT_EQ(soup->numberOfRunningActions(), 1u) << "the ramps end, the clock runs on";

    // A second shaderMix: a new program and ramp, the first clock goes on and drives it.
    pm.shaderMix(soup, 0.02f, 4.0f);
    step();
    // One is the first clock, the other the new ramp. A second clock would make three and drive
    // u_time too fast.
    EXPECT_EQ(soup->numberOfRunningActions(), 2u);
    EXPECT_TRUE(pm.of(soup)._waveAction->isRunning());
    EXPECT_FLOAT_EQ(uniform1(*soup, "u_high"), 0.02f);
    float t0 = uniform1(*soup, "u_time");
    until(now() + 1.0 / 30);
    // 2/30 in 1/30 s is still a speed of 2, although the second call passed 4.0f.
    EXPECT_NEAR(uniform1(*soup, "u_time") - t0, 2.0f / 30, 1e-4) << "the first clock's speed";
}

TEST_F(PMethodTest, IrisMaskFieldsAndLink) {
    const Vec2 pos{200, 600};
    auto mask = pm.loadMask({.imgPath = "loading/bg.png", .parent = layer, .pos = pos, .lightRadius = 0.5f});
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->getParent(), layer.get());
    EXPECT_EQ(mask->z(), 5555);
    EXPECT_EQ(mask->p(), (Vec2{480, 360}));
    EXPECT_FLOAT_EQ(mask->getScaleX(), host::settings().BG_SCALE);
    // The 768 x 512 picture at BG_SCALE (1.40625) is 1080 x 720, centred on the 960 x 720 screen.
    const float mw = 768 * host::settings().BG_SCALE, mh = 512 * host::settings().BG_SCALE;
    // With the picture at 1080 x 720 its left edge is at -60 and its bottom at 0, so u = 260 /
    // 1080 = 0.241 and v = 1 - 600 / 720 = 0.167.
    const float u = (200 - (480 - mw / 2)) / mw, v = 1 - (600 - (360 - mh / 2)) / mh;
    EXPECT_FALSE(mask->isTouchBound());
    EXPECT_FLOAT_EQ(uniform1(*mask, "lightRadius"), 0.27f) << "whatever lightRadius says";
    EXPECT_FLOAT_EQ(uniform1(*mask, "definition"), 0.05f);
    EXPECT_FLOAT_EQ(uniform1(*mask, "ratio"), 768.0f / 512);
    // The first centre is measured as updateMask measures it: v counts from the top.
    auto centre = uniform4(*mask, "centre");
    EXPECT_NEAR(centre[0], u, 1e-5);
    EXPECT_NEAR(centre[1], v, 1e-5);

    // The follower is a hidden node that steers the hole: once linked, its position gives the
    // centre and its scale the radius. The state holds it weakly, so the layer owns it.
    GuideState& st = pm.of(mask);
    auto follow = st._follow.lock();
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->getParent(), layer.get());
    EXPECT_EQ(follow->getLocalZOrder(), 99999);
    EXPECT_EQ(follow->getPosition(), pos);
    EXPECT_EQ(follow->getContentSize(), (eng::Size{100, 100}));
    EXPECT_EQ(follow->getColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_FALSE(follow->isVisible());
    // The lightRadius argument ends up here, not in the uniform; _min and _max bound this value
    // when it is ramped.
    EXPECT_FLOAT_EQ(st._radius, 0.5f);
    EXPECT_FLOAT_EQ(st._min, 0.15f);
    EXPECT_FLOAT_EQ(st._max, 2);

    pm.updateMask(mask);
    EXPECT_FLOAT_EQ(uniform1(*mask, "lightRadius"), 0.27f) << "from the next frame on";
    step();
    // The follower's untouched scale of 1 takes over from the 0.27 set at loading.
    EXPECT_FLOAT_EQ(uniform1(*mask, "lightRadius"), 1.0f);
    centre = uniform4(*mask, "centre");
    EXPECT_NEAR(centre[0], u, 1e-5);
    EXPECT_NEAR(centre[1], v, 1e-5);
    // The middle of the screen is the middle of the picture, hence 0.5 and 0.5; a scale of 0
    // closes the hole.
    follow->setPosition(480, 360);
    follow->setScale(0);
    step();
    EXPECT_FLOAT_EQ(uniform1(*mask, "lightRadius"), 0.0f);
    EXPECT_NEAR(uniform4(*mask, "centre")[0], 0.5f, 1e-5);
    EXPECT_NEAR(uniform4(*mask, "centre")[1], 0.5f, 1e-5);
}

TEST_F(PMethodTest, IrisRadiusRampAndAVanishedFollower) {
    auto mask = pm.loadMask({.imgPath = "loading/bg.png", .parent = layer});
    pm.updateMask(mask);
    GuideState& st = pm.of(mask);
    auto follow = st._follow.lock();
    follow->setScale(0.3f);
    int called = 0;
    // _radiusAdd is added once per frame: 1.9 becomes 1.96, then 2.02 is cut to the bound 2.
    // Reaching the bound calls the callback once and clears both it and the ramp.
    st._radius = 1.9f;
    st._radiusAdd = 0.06f;
    st.callback = [&] { ++called; };
    step();
    EXPECT_NEAR(pm.of(mask)._radius, 1.96f, 1e-5);
    EXPECT_EQ(called, 0);
    step();
    EXPECT_FLOAT_EQ(pm.of(mask)._radius, 2) << "held at the bound";
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(pm.of(mask)._radiusAdd);
    EXPECT_FALSE(pm.of(mask).callback);
    EXPECT_FLOAT_EQ(uniform1(*mask, "lightRadius"), 0.3f) << "the ramp does not change the hole";

    // The follower goes: the hole stays as it was and nothing breaks.
    follow->removeFromParent();
    // The test's own pointer must go too, or the weak link would still find the follower.
    follow.reset();
    // The ramp works without a follower: 2 - 5 is cut to the lower bound 0.15. No callback is set
    // now, so reaching the bound must cope with an empty one.
    pm.of(mask)._radiusAdd = -5.0f;
    step();
    step();
    EXPECT_FLOAT_EQ(pm.of(mask)._radius, 0.15f);
    EXPECT_FLOAT_EQ(uniform1(*mask, "lightRadius"), 0.3f);
    mask->removeFromParent();
    // One more frame after the mask has left the layer, to show that the link copes with that as
    // well.
    step();
}

TEST_F(PMethodTest, AdvertPlaceFollowsTheFlag) {
    auto bar = pm.loadAdvertBar();
    // The bar comes back without a parent; adding it to a node is left to the caller.
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_EQ(bar->getContentSize(), (eng::Size{575, 75}));
    EXPECT_EQ(bar->getColor(), (eng::Color3B{29, 110, 250}));
    EXPECT_EQ(bar->opacity(), 255);
    EXPECT_EQ(bar->anchor(), (Vec2{0.5f, 1}));

    // The flag is global, so its value is saved and put back at the end. The checks after it is
    // changed are EXPECTs, which do not return early, so the restoring line is reached.
    const bool was = host::settings().IS_AD_ON;
    pm.loadAdvertising(layer);
    eng::Node* place = nullptr;
    // The place is found by its z order, 1111, among the layer's children.
    for (auto& c : layer->getChildren())
        if (c->getLocalZOrder() == 1111) place = c.get();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->getContentSize(), (eng::Size{640, 75}));
    EXPECT_EQ(place->getPosition(), (Vec2{480, 720}));
    EXPECT_EQ(place->getAnchorPoint(), (Vec2{0.5f, 1}));
    host::settings().IS_AD_ON = true;
    // The flag is looked at on a timer, so the wait covers one tick of 1/30 s and a little more.
    until(now() + 1.0 / 30 + 0.01);
    EXPECT_TRUE(place->isVisible());
    host::settings().IS_AD_ON = false;
    until(now() + 1.0 / 30 + 0.01);
    EXPECT_FALSE(place->isVisible());
    host::settings().IS_AD_ON = was;
}

TEST_F(PMethodTest, SmallHelpers) {
    std::vector<int> ints{1, 2, 3, 2};
    pm.removeElement(ints, 2);
    EXPECT_EQ(ints, (std::vector<int>{1, 3, 2})) << "only the first";
    pm.removeElement(ints, 9);
    EXPECT_EQ(ints.size(), 3u);

    auto a = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    auto b = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    std::vector<std::shared_ptr<std::vector<int>>> tables{a, b};
    // Shared pointers compare by address, so a new table with equal contents matches nothing here;
    // with true as the last argument the contents are compared.
    pm.removeElement(tables, std::make_shared<std::vector<int>>(std::vector<int>{1, 2}));
    EXPECT_EQ(tables.size(), 2u) << "plain equality: the very same table only";
    pm.removeElement(tables, b);
    EXPECT_EQ(tables, (std::vector<std::shared_ptr<std::vector<int>>>{a}));
    pm.removeElement(tables, std::make_shared<std::vector<int>>(std::vector<int>{1, 2}), true);
    EXPECT_TRUE(tables.empty()) << "deep equality";

    auto node = sprite(layer.get(), {10, 10});
    eng::ActionHandle h = dv::A::moveBy(5, {10, 0}).at(node);
    // stopAction returns an empty handle for the caller to store over the old one.
    h = pm.stopAction(node, h);
    EXPECT_TRUE(h.empty());
    step();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    eng::ActionHandle kept = dv::A::moveBy(5, {10, 0}).at(node);
    pm.stopAction(nullptr, kept);
    EXPECT_TRUE(kept.isRunning()) << "no node, nothing stopped";

    struct Paster {
        int page, id;
        float scale;
        const char* voice;
    } pasters[] = {
        {1, 1, 1 / 0.9f / 0.7f, "237150"}, {1, 2, 1 / 0.9f / 0.8f, "237150"}, {1, 3, 1 / 0.9f, "237024"},
        {2, 4, 1 / 0.9f / 0.8f, "237154"}, {3, 9, 1 / 0.9f / 0.8f, "237160"}, {3, 8, 1 / 0.9f / 0.6f, "237159"},
        {3, 10, 1 / 0.9f / 0.6f, "237161"}, {4, 8, 1 / 0.9f, "237098"},  {2, 1, 1 / 0.9f, "237062"},
    };
    // The scale is 1 / 0.9, for some pasters divided again by 0.6, 0.7 or 0.8: page 1, id 2 gives
    // about 1.39. The voice hangs on page and id together, as id 8 differs between pages 3 and 4.
    for (const auto& p : pasters) {
        EXPECT_FLOAT_EQ(pm.getPasterScale(p.page, p.id), p.scale) << p.page << "/" << p.id;
        EXPECT_EQ(pm.getPasterVoice(p.page, p.id), p.voice) << p.page << "/" << p.id;
    }
    // An unknown page, or an unknown id on a known page, gives an empty name and no error.
    EXPECT_EQ(pm.getPasterVoice(5, 1), "");
    EXPECT_EQ(pm.getPasterVoice(2, 9), "");

    auto big = sprite(layer.get(), {300, 300});
    big->scale(2);
    pm.showBoundingBoxmask(big);
    ASSERT_EQ(big->getChildren().size(), 1u);
    auto& box = big->getChildren().front();
    EXPECT_EQ(box->getLocalZOrder(), 1000);
    EXPECT_EQ(box->getContentSize(), (eng::Size{200, 200}));
    EXPECT_EQ(box->getOpacity(), 150);
    EXPECT_EQ(box->getColor(), (eng::Color3B{0, 0, 0}));
    // The box lies over the node at z 1000, so it must not bind touches itself.
    EXPECT_FALSE(box->isTouchBound());
}
