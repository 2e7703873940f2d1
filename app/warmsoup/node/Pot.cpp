/*
 * Draws the pot with its soup and runs two things on it. For the steam, loadSmoke schedules its
 * own next call through an action on the current puff; for the level, reduceSoup plays frames on
 * the soup sprite. The third ladle raises isStopSmoke, which ends the steam chain at its next
 * link.
 */
#include "app/warmsoup/node/Pot.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "framework/A.h"
#include "framework/D.h"

namespace warmsoup {

using namespace dv;

namespace {

struct Puff {
    eng::Vec2 start;  // in the pot
    eng::Vec2 drift;
};
constexpr std::array<Puff, 3> kPuffs{{
    {{120, 160}, {-150, 350}},
    {{214, 150}, {0, 350}},
    {{295, 175}, {150, 350}},
}};

// Pictures the soup runs through after each ladle.
constexpr std::array<int, 3> kSinkFrames{3, 2, 2};

}  // namespace

Pot::Pot(const Params& params) : Sprite(params.image), _main(params.main), _image(params.image) {
    setClassName("Pot");
}

void Pot::onRender() {
    D::img("warmsoup/shadow.png")->to(this, -1).p(cw() / 2, ch() * 0.12f).scale(1.1f);
    _soup = D::img("warmsoup/finish/frame_1.png");
    _soup->to(this, 1).p(cw() / 2, ch() * 0.62f).scale(0.9f);
    common::PMethod.shaderWave(_soup, 0.01f, 2, 3, 0);
}

void Pot::onDestructor() {
    if (eng::alive(_heatParticle)) _heatParticle->remove();
    removeSoup();
}

void Pot::loadSmoke() {
    // The index is 0 only before the first puff, so the heat particle is made once however long
    // the chain runs.
    if (_smokeIndex == 0) {
        _heatParticle = P::newParticle("particle/yanguo.plist", cw() / 2, ch() * 0.7f);
        _heatParticle->to(this, 100);
    }
    // 0 gives 1, then come 2, 3 and 1 again; kPuffs is read one lower.
    _smokeIndex = _smokeIndex % 3 + 1;
    const Puff& puff = kPuffs[static_cast<size_t>(_smokeIndex - 1)];
    auto smoke = D::img("warmsoup/smoke/" + std::to_string(_smokeIndex) + ".png");
    smoke->to(this, 100).p(puff.start).scale(0);
    // A puff lasts 3 s (the rise takes 3, growing 2 plus fading 1) and the next starts after 0.5
    // s, so about six overlap. The flag is read when the timer fires, so puffs already rising
    // finish.
    A::line({A::union_({A::moveBy(3, puff.drift), A::line({A::scaleTo(2, 1), A::fadeOut(1)}),
                        A::line({A::delay(0.5f), A::fn([this] {
                                     if (!isStopSmoke) loadSmoke();
                                 })})}),
             A::remove()})
        .at(smoke);
}

void Pot::reduceSoup(int index) {
    // The range check guards the table lookup: ladle 1 reads entry 0 and plays 3 frames.
    if (index < 1 || index > 3 || !eng::alive(_soup)) return;
    A::file("warmsoup/pot/soup/part" + std::to_string(index) + "/frame_", kSinkFrames[static_cast<size_t>(index - 1)],
            0.1f)
        .at(_soup);
    if (index == 3) isStopSmokeFlag(true);
}

void Pot::isStopSmokeFlag(bool isStop) { isStopSmoke = isStop; }

void Pot::removeSoup() {
    if (!_soup) return;
    if (eng::alive(_soup)) {
        _soup->stop();
        _soup->remove();
    }
    _soup.reset();
}

}  // namespace warmsoup
