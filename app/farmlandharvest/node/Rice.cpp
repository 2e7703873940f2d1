/*
 * Builds the plant from two pictures standing on the node's origin and takes it through sway,
 * draw-in and cut. The sway is a fragment shader whose clock is advanced by a repeating scheduler
 * timer, while the other two states stop that timer and run frame animations on the same picture.
 * The flags _beingAbsorb and _beingBroken decide which change is allowed: a draw-in can be taken
 * back, a cut cannot, and a cut plant ignores further calls.
 */
#include "app/farmlandharvest/node/Rice.h"

#include <string>
#include <vector>

#include "app/farmlandharvest/layer/MainLayer.h"
#include "engine/Director.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "framework/Sound.h"

namespace farmlandharvest {

namespace {

// Each column of the picture is sampled shifted sideways by h^shakY x sin(times x speed) x
// bendFactor, h the height in the picture (0 at the root, 1 at the top). Neither the vertex
// colour nor the node's opacity applies.
constexpr const char* kSwayFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float times;
uniform float shakY;
uniform float speed;
uniform float bendFactor;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    float h = 1.0 - v_texCoord.y;
    float u = v_texCoord.x + pow(h, shakY) * sin(times * speed) * bendFactor;
    if (u < 0.0 || u > 1.0) {
        gl_FragColor = vec4(0.0);
    } else {
        gl_FragColor = texture2D(u_texture, vec2(u, v_texCoord.y));
    }
}
)";

}  // namespace

Rice::Rice(const Params& params) : _colnum(params.colnum), _zorderNum(params.zorderNum) {
    setClassName("Rice");
    if (params.main) _main = params.main->weak();
}

void Rice::onRender() {
    loadRice();
    loadFields();
}

// The timer's callback works on a raw this, so the timer has to be cancelled when the node goes.
void Rice::onDestructor() { closeRiceSchedule(); }

void Rice::loadRice() {
    _rice = dv::D::img("farmlandharvest/rice.png");
    _rice->to(this, 2).anchor(0.5f, 0).p(0, 0).scale(0.6f);
    riceBeath();
}

void Rice::loadFields() {
    _fields = dv::D::img("farmlandharvest/fields.png");
    _fields->to(this, 3).anchor(0.5f, 0).p(0, 0).scale(0.6f);
}

// Speed falls between 0.8 and 1.2. The exponent shapes the stem: at half height, 2 gives a quarter
// of the top's shift and 3 an eighth, and the top moves by at most 0.1 of the picture's width.
void Rice::riceBeath() {
    _program = eng::ShaderProgram::createWithFragment(kSwayFragment);
    _program->setUniform("speed", static_cast<float>(dv::N::random(8, 12)) / 10);
    _program->setUniform("bendFactor", 0.1f);
    _program->setUniform("shakY", static_cast<float>(dv::N::random(2, 3)));
    _rice->setShaderProgram(_program);
    openRiceSchedule();
}

// Closing first keeps a repeated call from leaving a second timer that would run the clock at
// double pace.
void Rice::openRiceSchedule() {
    closeRiceSchedule();
    _times = 0;
    _program->setUniform("times", _times);
    scUpdate = eng::Director::get().scheduler().schedule(
        [this](float) {
            // A fixed step, whatever time has really passed: 25 firings advance the clock by 1.
            _times += kClockStep;
            _program->setUniform("times", _times);
        },
        kTick, false, weak());
}

// Emptying scUpdate matters as much as unscheduling, since isSwaying reads it and a second call
// returns on it.
void Rice::closeRiceSchedule() {
    if (!scUpdate) return;
    eng::Director::get().scheduler().unschedule(*scUpdate);
    scUpdate.reset();
}

void Rice::absorb() {
    if (_beingAbsorb || _beingBroken) return;
    closeRiceSchedule();
    _beingAbsorb = true;
    dv::A::cycle({dv::A::file("farmlandharvest/absorb/frame_", 9, 0.1f)}).at(_rice);
}

// Undoes a draw-in only. The endless frame cycle must stop before the texture is restored, or it
// would go on replacing it.
void Rice::backBreath() {
    if (!_beingAbsorb || _beingBroken) return;
    _rice->stopAllActions();
    _beingAbsorb = false;
    riceBeath();
    _rice->setTexture("farmlandharvest/rice.png");
}

// Works from the sway and from the draw-in alike, so it stops both the timer and the frame cycle.
// The lower z puts the cut plant behind the standing ones of its row, for example 9 against 11 in
// row 1.
void Rice::brokenField(int row) {
    if (_beingBroken) return;
    setLocalZOrder(_zorderNum - 2);
    particleShow();
    closeRiceSchedule();
    _beingBroken = true;
    _rice->stopAllActions();
    _rice->setPosition(-27.2f, 0);
    dv::A::line({dv::A::fn([this] {
                     _fields->hide();
                     playBrokenEffect();
                 }),
                 dv::A::file("farmlandharvest/broken/0", 7, 0.08f), dv::A::fn([this, row] { randStraw(row); })})
        .at(_rice);
}

void Rice::randStraw(int row) {
    const float e = strawRaise(row);
    auto at = [e] {
        return eng::Vec2{static_cast<float>(dv::N::random(-30, 30)), static_cast<float>(dv::N::random(-30, 30)) + e};
    };
    // Between none and two of the four straw pictures; taking them from the front of a shuffled
    // list keeps them different.
    const int n = dv::N::random(1, 3) - 1;
    if (n > 0) {
        std::vector<int> straws{1, 2, 3, 4};
        dv::T::shuffle(straws, static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            dv::D::img("farmlandharvest/straw/" + std::to_string(straws[static_cast<size_t>(i)]) + ".png")->to(this, 3).p(at());
    }
    const int loose = dv::N::random(1, 3);
    for (int i = 0; i < loose; ++i) {
        auto s = dv::D::img("farmlandharvest/straw/5.png");
        s->rotate(static_cast<float>(dv::N::random(-30, 30)));
        s->to(this, 3).p(at());
    }
}

void Rice::particleShow() {
    if (eng::alive(_mparticle)) return;
    auto p = dv::P::newParticle("particle/farmlandharvest/jianqi.plist", 0, 0);
    p->to(this, 99);
    _mparticle = p;
}

// Columns five apart share a sound: 2 and 7 both give 23722004.
void Rice::playBrokenEffect() { dv::soundEffect::play(brokenEffectOf(_colnum)); }

}  // namespace farmlandharvest
