/*
 * Turns a touch on the sun into the drying: sounds, two pulsing rays, a particle and the time
 * count of the layer's progress bar start together. Touches count only while _canTouch is set, and
 * this class itself only clears it. The rays are built once, hidden, and reused; stopSunshines
 * ends the touching, puts the rays away and sends the sun off the screen, while the particle and
 * the looping sound are handled apart from it.
 */
#include "app/farmlandharvest/node/Sunsprite.h"

#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/Bar.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"

namespace farmlandharvest {

namespace {
// The drying sound: 0.1 s to 2.9 s repeats while the sun shines.
constexpr double kDryLoopEnd = 2.9, kDryLoopStart = 0.1;
}  // namespace

Sunsprite::Sunsprite(const Params& params)
    : ArmatureTouch({.file = params.file, .armatureName = params.armatureName, .animName = params.animName}) {
    setClassName("Sunsprite");
    if (params.layer) _layer = params.layer->weak();
}

Main* Sunsprite::main() const { return eng::liveAs<Main>(_layer); }

void Sunsprite::onRender() { loadSunshine(); }

void Sunsprite::loadSunshine() {
    for (auto& ray : _sunshines) {
        ray = dv::D::img("farmlandharvest/sunshine/1.png");
        ray->to(this, -1).p(110, 110).scale(0.5f).opacity(120).hide();
        // Cascading makes the pulse of the outer ray fade the inner one too. The inner one spins
        // on an action of its own, which goes on when the outer ray's actions are stopped.
        ray->setCascadeOpacityEnabled(true);
        auto inner = dv::D::img("farmlandharvest/sunshine/2.png");
        inner->to(ray, 0).p(ray->cw() / 2, ray->ch() / 2).opacity(120);
        dv::A::cycle({dv::A::rotateBy(3, 360)}).at(inner);
    }
}

dv::TouchBegan Sunsprite::onTouchBegan(float /*x*/, float /*y*/) {
    if (!_canTouch) return false;
    _inTouch = true;
    Main* m = main();
    Bar* bar = m ? m->drying().progressBar() : nullptr;
    // While the bar's schedule runs, a new touch is only recorded in _inTouch; starting again
    // would stack sounds and ray actions.
    if (bar && bar->_viewSchedule) return true;
    dv::soundEffect::play("23722027");
    sunEffect();
    const int index = bar ? bar->_index : 1;
    dv::soundEffect::play(index == 1 ? "23722028" : index == 2 ? "23722029" : "23722030");
    if (bar) bar->openTimeOverSchedule();
    stopAllActions();
    scale(0.9f);
    showShines();
    sunParticle();
    if (m) {
        m->drying().sunParticleShow();
        m->drying().dryParticleShow();
        m->drying().cancelGuideSun();
    }
    return true;
}

void Sunsprite::onTouchEnded(float /*x*/, float /*y*/) { _inTouch = false; }

// The second ray starts 0.5 s late, a third of the 1.5 s pulse, so the two never swell in step.
void Sunsprite::showShines() {
    play("taiyang_zhuan");
    sunActions(_sunshines[0].get());
    auto* second = _sunshines[1].get();
    dv::A::line({dv::A::delay(0.5f), dv::A::fn([this, second] { sunActions(second); })}).at(second);
}

// The ray shrinks back to 0.5 only after it is hidden, so the jump from 5 is not seen.
void Sunsprite::sunActions(eng::Node* ray) {
    dv::A::cycle({dv::A::show(), dv::A::union_({dv::A::fadeTo(0.25f, 255), dv::A::scaleTo(0.25f, 1.2f)}),
                  dv::A::union_({dv::A::fadeTo(1, 0), dv::A::scaleTo(1, 5)}), dv::A::hide(), dv::A::scaleTo(0, 0.5f),
                  dv::A::delay(0.25f)})
        .at(ray);
}

// Actions stop first, because a running pulse would show the ray again. This also drops the second
// ray's delayed start, which runs on that ray.
void Sunsprite::hideSunshine() {
    play("taiyang_huxi");
    for (auto& ray : _sunshines) {
        ray->stopAllActions();
        ray->hide().scale(0.5f).opacity(0);
    }
}

void Sunsprite::sunParticle() {
    if (!eng::alive(_mparticle)) {
        auto p = dv::P::newParticle("particle/farmlandharvest/taiyang.plist", 110, 105);
        p->setPositionType(eng::ParticlePositionType::Grouped);
        p->to(this, 10);
        _mparticle = p;
    }
    if (auto p = _mparticle.lock()) p->setVisible(true);
}

void Sunsprite::hideSunParticle() {
    if (auto p = _mparticle.lock()) p->setVisible(false);
}

// The callback holds its own copy of the handle, so it rewinds this sound even if _soundId changes
// later.
void Sunsprite::sunEffect() {
    const dv::SoundHandle id = dv::soundEffect::play("23722015");
    _soundId = id;
    dv::sound::setTimeCallback(id, kDryLoopEnd, [id] { dv::sound::setCurrentTime(id, kDryLoopStart); });
}

void Sunsprite::stopSunshines() {
    _canTouch = false;
    hideSunshine();
    sunOut();
}

// The target is fixed at the call, before the delay: 150 to the right of the present x, and 500
// above the screen's middle.
void Sunsprite::sunOut() {
    dv::A::line({dv::A::delay(0.5f), dv::A::moveTo(0.3f, {px() + 150, dv::V::h() / 2 + 500}), dv::A::remove()}).at(this);
}

}  // namespace farmlandharvest
