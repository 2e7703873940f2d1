// Shaders: the wave shaders with their clocks, colour mixes and tints.
#include "app/common/constant/PublicMethod.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/common/constant/PublicMethodParts.h"
#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/render/ShaderProgram.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/IO.h"
#include "framework/R.h"
#include "framework/Random.h"
#include "framework/SO.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace common {

using eng::Vec2;
using namespace pmethod;

namespace {

// The clock of a wave shader: every 1/30 s u_time = (t x speed) mod 2 pi, t rising by 1/30.
// It drives whatever program the node carries at that tick.
std::vector<dv::Step> waveClock(eng::Node* node, float speed, std::optional<Rgba> rgb) {
    // Shared, because the step may be copied; the copies must advance one and the same clock.
    auto t = std::make_shared<double>(0.0);
    return {dv::A::fn([node, speed, t, rgb] {
                const std::shared_ptr<eng::ShaderProgram>& p = node->getShaderProgram();
                if (p) {
                    // The remainder keeps u_time small, where a float is still exact enough, and a
                    // full turn of 2 pi does not show in a sine. At speed 2, t = 4 gives 8 - 6.283
                    // = 1.717.
                    p->setUniform("u_time", static_cast<float>(std::fmod(*t * speed, static_cast<double>(kTwoPi))));
                    // Sent on each tick, so a program put on the node later gets the colour too.
                    if (rgb) p->setUniform("colorRgb", rgb->r, rgb->g, rgb->b, rgb->a);
                }
                *t += 1.0 / 30;
            }),
            dv::A::delay(1.0f / 30)};
}

}  // namespace

// Gives the node a fresh wave program and starts a clock for it. The returned handle stops the
// clock; stop the earlier one before calling again, or two clocks write u_time in turn. A dead
// node gives an empty handle.
eng::ActionHandle PublicMethod::shaderWave(NodeArg node, float u_high, float u_speed, float u_waveNum, float u_offY,
                                           std::optional<Rgba> rgb) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return {};
    const Rgba colour = rgb.value_or(Rgba{});
    auto p = program(waveFragment());
    p->setUniform("u_high", u_high);
    p->setUniform("u_waveNum", u_waveNum);
    p->setUniform("u_offY", u_offY);
    // What the clock's first tick sets, so a frame drawn before it is already right.
    p->setUniform("u_time", 0.0f);
    p->setUniform("colorRgb", colour.r, colour.g, colour.b, colour.a);
    n->setShaderProgram(p);
    return dv::A::cycle(waveClock(n, u_speed, colour)).at(n);
}

void PublicMethod::shaderMix(NodeArg node, std::optional<float> u_high, std::optional<float> u_speed,
                             std::optional<float> u_waveNum, std::optional<float> u_offY, std::optional<Rgba> startRgb,
                             std::optional<Rgba> endRgb) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    // The default for both ends of the mix, so without colours given the tint stays the same
    // throughout.
    constexpr Rgba kSoup{195 / 255.0f, 236 / 255.0f, 246 / 255.0f, 1};
    auto p = program(mixFragment());
    p->setUniform("u_high", u_high.value_or(0.015f));
    p->setUniform("u_waveNum", u_waveNum.value_or(6.0f));
    p->setUniform("u_offY", u_offY.value_or(0.0f));
    n->setShaderProgram(p);
    GuideState& st = of(n);
    // One clock per node is enough, as it drives the program the node carries at the time. On a
    // later call the first clock runs on at its old speed and u_speed has no effect.
    if (!st._waveAction) {
        p->setUniform("u_time", 0.0f);
        st._waveAction = dv::A::cycle(waveClock(n, u_speed.value_or(2.0f), std::nullopt)).at(n);
    }
    changeSoupColor(n, startRgb.value_or(kSoup), endRgb.value_or(kSoup), std::nullopt, std::nullopt, 2);
}

// Mixes from startRgb to endRgb by raising the uniform step from 0 to 1. It expects the program
// that shaderMix puts on the node.
void PublicMethod::changeSoupColor(NodeArg node, Rgba startRgb, Rgba endRgb, std::optional<float> strOpacity,
                                   std::optional<float> endOpacity, float changeTime) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    const std::shared_ptr<eng::ShaderProgram>& p = n->getShaderProgram();
    if (p) {
        float so = strOpacity.value_or(1.0f), eo = endOpacity.value_or(1.0f);
        // Opacity scales the colour channels along with alpha, as in premultiplied colour: (0.8,
        // 0.6, 0.4, 1) at 0.5 becomes (0.4, 0.3, 0.2, 0.5).
        p->setUniform("star_color", startRgb.r * so, startRgb.g * so, startRgb.b * so, startRgb.a * so);
        p->setUniform("end_color", endRgb.r * eo, endRgb.g * eo, endRgb.b * eo, endRgb.a * eo);
        p->setUniform("step", 0.0f);
    }
    std::vector<dv::Step> steps;
    // Sixty steps, whatever the duration: a changeTime of 2 gives one every 1/30 s. The first runs
    // without a delay, so the end colour is reached one step before changeTime is over.
    for (int i = 1; i <= 60; ++i) {
        const float v = static_cast<float>(i) / 60;
        steps.push_back(dv::A::fn([n, v] {
            // The program is read anew at each step, so the mix carries on if the node has been
            // given another one.
            if (const auto& prog = n->getShaderProgram()) prog->setUniform("step", v);
        }));
        steps.push_back(dv::A::delay(changeTime / 60));
    }
    of(n)._colorAction = dv::A::line(steps).at(n);
}

// Fades the node's own colour, without a shader, in equal steps of changeTime over time seconds.
void PublicMethod::changeColor(NodeArg node, eng::Color3B startColor, eng::Color3B endColor, std::optional<float> time,
                               std::optional<float> changeTime) {
    eng::Node* n = node.get();
    if (!eng::alive(n)) return;
    const float dt = changeTime.value_or(1.0f / 60);
    // Written as a negation so that NaN is refused too, not just zero and negative values.
    if (!(dt > 0)) {
        eng::logLine("PMethod: changeColor needs a step time above 0");
        return;
    }
    // With the defaults 0.5 / (1/60) this is 30 steps. A count of 0 leaves the final step alone,
    // which sets endColor at once.
    const long count = std::max(0L, std::lround(time.value_or(0.5f) / dt));
    struct Running {
        float r, g, b;
    };
    // Kept as floats between steps: from 0 to 100 in 30 steps is 3.33 a step, and whole numbers
    // would lose the fraction each time.
    auto running = std::make_shared<Running>(Running{float(startColor.r), float(startColor.g), float(startColor.b)});
    const float k = count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
    const Running stepBy{(endColor.r - startColor.r) * k, (endColor.g - startColor.g) * k,
                         (endColor.b - startColor.b) * k};
    // Clamped before the cast, because summed round-off can pass 0 or 255 slightly and would wrap
    // in a byte.
    auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    std::vector<dv::Step> steps;
    steps.reserve(static_cast<size_t>(count) * 2 + 1);
    for (long i = 0; i < count; ++i) {
        steps.push_back(dv::A::fn([n, running, stepBy, channel] {
            running->r += stepBy.r;
            running->g += stepBy.g;
            running->b += stepBy.b;
            n->setColor({channel(running->r), channel(running->g), channel(running->b)});
        }));
        steps.push_back(dv::A::delay(dt));
    }
    // Sets the exact end colour, whatever round-off the sums have gathered.
    steps.push_back(dv::A::fn([n, endColor] { n->setColor(endColor); }));
    dv::A::line(steps).at(n);
}

}  // namespace common
