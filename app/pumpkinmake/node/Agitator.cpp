/*
 * Turns holding the whisk into stirring progress. A touch starts stir(), which picks the clips by
 * _stage and runs a repeating timer on the whisk; the timer feeds the bar, counts _time and ends
 * in finish(). Letting go stops the timer, the shaking, the particles and the sound but keeps
 * _time and _stage, so the next hold carries on from there. The guide is the counterpart of a
 * hold: stopped when one begins, armed again when one ends unfinished.
 */
#include "app/pumpkinmake/node/Agitator.h"

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Bar.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"

namespace pumpkinmake {

using namespace dv;

namespace {
const char* const kArrows = "pumpkinmake/arrows/1000";
}  // namespace

Agitator::Agitator(const Params& params)
    : ArmatureTouch({.file = params.file, .armatureName = params.armatureName, .animName = {}}), _layer(params.layer) {
    setClassName("Agitator");
    // A figure that failed to load was reported once when it was read.
    if (hasClip(params.animName)) play(params.animName);
}

// With common::X() at 0 the band spans x 420 to 600 and y 260 to 310, so a finger at (700, 200)
// puts the whisk at (600, 260).
eng::Rect Agitator::band() { return {420 + common::X(), 260, 180, 50}; }

// ---- touch ---------------------------------------------------------------------------------

TouchBegan Agitator::onTouchBegan(float /*x*/, float /*y*/) {
    if (_finish || _isLock) return false;
    stir();
    stopGuide();
    return true;
}

TouchMoved Agitator::onTouchMoved(float x, float y) {
    if (_finish) return {};
    Bowl* bowl = _layer->bowl();
    if (!bowl) return {};
    const eng::Vec2 at = common::limitPointInRect({x, y}, band());
    // The shaking must not carry the bowl away while the whisk follows the finger.
    bowl->p(bowl->_iniPos);
    // The whisk is the bowl's child, so the clamped screen point is converted only after the bowl
    // is back in place; a shaken bowl would shift the result.
    p(bowl->convertToNodeSpace(at));
    return {};
}

void Agitator::onTouchEnded(float /*x*/, float /*y*/) {
    stopSubsectionEffect();
    // A finished whisk must not arm the guide again: it is flying out and will be removed, while
    // the guide's delayed step captures it.
    if (_finish) return;
    if (Bowl* bowl = _layer->bowl()) bowl->stopShakeBowl();
    stopStir();
    openGuide();
}

// ---- stirring ------------------------------------------------------------------------------

void Agitator::stir() {
    subsectionEffect();
    Bowl* bowl = _layer->bowl();
    if (bowl) bowl->shakeBowl();
    // _stage leaves 1 on the first hold, so when the bowl calls stir() again during that hold, the
    // second branch starts the cycling clip.
    if (_stage == 1) {
        _stage = 2;
        playstir();
        if (bowl) bowl->loadStir();
    } else if (_stage == 2) {
        playCycleStir();
        if (bowl) bowl->stir(2);
    } else {
        playCycleStir2();
        if (bowl) bowl->stir(3);
    }
    // stir() can run twice in one hold. Clearing the whisk's actions first keeps a second timer
    // from counting alongside the old one.
    stop();
    _timer = A::cycle({A::fn([this] { upProgressBarBar(); }), A::delay(0.5f / static_cast<float>(_tick)),
                       A::fn([this] {
                           // A tick counts only after its full delay: a hold of 0.25 s adds 2, and
                           // the begun third tick is lost.
                           ++_time;
                           if (_time == 6 * _tick) {
                               ++_stage;
                               playCycleStir2();
                               if (Bowl* b = _layer->bowl()) b->stir(3);
                           } else if (_time == 12 * _tick) {
                               finish();
                           }
                       })})
                 .at(this);
    if (Bowl* b = _layer->bowl()) {
        if (auto* particle = live(_stirParticle)) {
            particle->resetSystem();
        } else {
            auto p = P::newParticle("particle/pumpkin/jiaoban.plist", 160.7f, 170);
            p->to(b, 30);
            _stirParticle = p;
        }
    }
}

void Agitator::finish() {
    stopTimer();
    Bowl* bowl = _layer->bowl();
    if (bowl) bowl->stir(4);
    playStopStir();
    // Set before the whisk flies off, so touches are refused from here on and the release that
    // ends this hold does nothing more.
    _finish = true;
    moveOut();
    if (bowl) bowl->stopShakeBowl();
    stopStir();
    if (bowl)
        bowl->performWithDelay(
            [w = std::weak_ptr<eng::Node>(bowl->weak_from_this())] {
                auto b = w.lock();
                if (!b) return;
                P::newParticle("particle/pumpkin/jiaobanwancheng.plist", 155.7f, 141)->to(b.get(), 30);
                soundEffect::play("23723036");
            },
            0.3f);
}

void Agitator::upProgressBarBar() {
    // In percent: _time 30 gives 30 / 12 * 100 / 5 = 50. At 0 the value of the first tick, 1.67,
    // is used, so the bar moves as soon as a hold begins. The cast comes first because 30 / 12 in
    // integers would be 2.
    const float value = _time == 0 ? 100.0f / 60 : static_cast<float>(_time) / 12 * 100 / static_cast<float>(_tick);
    if (Bar* bar = _layer->whisk().progressBar()) bar->setBarValue(value, 0.1f);
}

void Agitator::stopTimer() {
    _timer.stop();
    _timer = {};
}

void Agitator::stopStir() {
    stopSubsectionEffect();
    stopTimer();
    if (Bowl* bowl = _layer->bowl()) bowl->stopStir();
    if (auto* particle = live(_stirParticle)) particle->stopSystem();
}

void Agitator::playstir() {
    if (hasClip("jpq_kz")) play("jpq_kz", 0, 0);
}
void Agitator::playCycleStir() {
    if (hasClip("jpq_z1")) play("jpq_z1", 0, 1);
}
void Agitator::playCycleStir2() {
    if (hasClip("jpq_z2")) play("jpq_z2", 0, 1);
}
void Agitator::playStopStir() {
    if (hasClip("jpq_tz")) play("jpq_tz", 0, 0);
}

void Agitator::subsectionEffect() {
    if (_handle) return;
    _handle = soundEffect::play("23723035");
    // Only the handle is captured: the loop must not reach back into a whisk that is gone.
    sound::setTimeCallback(_handle, 7, [h = _handle] { sound::setCurrentTime(h, 1); });
}

void Agitator::stopSubsectionEffect() {
    if (!_handle) return;
    // Without the callback the sound no longer jumps back; clearing the handle lets the next hold
    // start a new one.
    sound::clearTimeCallback(_handle);
    _handle = 0;
}

void Agitator::moveOut() {
    if (Bar* bar = _layer->whisk().progressBar()) bar->out();
    // The bowl is sent aside after 0.5 + 0.3 + 0.5 = 1.3 s, when the whisk has crossed the screen.
    // The whisk is removed 1 s after that.
    A::line({A::delay(0.5f), A::moveTo(0.3f, {px(), 300}), A::fn([this] {
                 z(500);
                 soundEffect::play("23722012");
             }),
             A::moveBy(0.5f, {V::w(), 0}), A::fn([this] { _layer->whisk().bowlToSide(); }), A::delay(1), A::remove()})
        .at(this);
}

// ---- guide ---------------------------------------------------------------------------------

void Agitator::openGuide() {
    if (!_guide) {
        _guide = D::img("pumpkinmake/arrows/10001.png");
        _guide->to(_layer, 50).p(484 + common::X(), 220).scale(0.6f).hide();
    }
    // A show still waiting is replaced: the guide always comes 2 s after the latest call.
    _guideAct.stop();
    _guideAct = A::line({A::delay(2), A::fn([this] {
                             _guide->show();
                             A::cycle({A::file(kArrows, 4, 0.2f)}).at(_guide);
                             loadHead();
                             openNodeGuide(this, 1, 2, true);
                             if (auto* head = live(_head)) openNodeGuide(head, 1, 2, false);
                         })})
                    .at(_guide);
}

void Agitator::openNodeGuide(eng::Node* node, float scaleSize, float time, bool needEffect) {
    if (!eng::alive(node)) return;
    auto& state = common::PMethod.of(node);
    // A node that already pulses keeps its running cycle; a second one would fight over the scale.
    if (state._guideAction) return;
    A::Steps steps{A::delay(time)};
    if (needEffect) steps.push_back(A::fn([] { soundEffect::play("23700001"); }));
    // Two beats of 0.3 s follow the wait, so with a time of 2 the cycle lasts 2.6 s.
    for (int i = 0; i < 2; ++i) {
        steps.push_back(A::scaleTo(0.2f, 1.03f * scaleSize));
        steps.push_back(A::scaleTo(0.1f, scaleSize));
    }
    state._guideAction = A::cycle(std::move(steps)).at(node);
}

void Agitator::stopGuide() {
    common::PMethod.stopGuide(this);
    // The pulse may be cut off at up to 1.03, so the size is set back by hand.
    scale(1);
    if (auto* head = live(_head)) {
        common::PMethod.stopGuide(head);
        head->remove();
    }
    _head.reset();
    // The 2 s wait runs on the arrow node, so stopping that node also cancels a guide that has not
    // shown yet.
    if (_guide) _guide->hide().stop();
    _guideAct = {};
}

void Agitator::loadHead() {
    if (auto* old = live(_head)) old->remove();
    auto head = D::img("#jbq_tou.png");
    head->to(this, 10).p(_stage > 1 ? eng::Vec2{99.8f, 226.8f} : eng::Vec2{110.1f, 233.5f});
    // The head is placed in the whisk's coordinates, then moved to the layer at 51, above the
    // arrow at 50. There it no longer scales with the whisk, which is why openGuide gives it a
    // pulse of its own.
    common::PMethod.resetParent(head, _layer, 51);
    common::PMethod.changeAnchorP(head, {0.5f, 0.365f});
    _head = head;
}

}  // namespace pumpkinmake
