/*
 * Turns a drag into alternating dips: with _isScoop set the ladle can dip only at the pot,
 * otherwise only at the bowl. A dip sets _lock, flips _isScoop and starts scoopSoup or fallSoup,
 * whose animation opens the lock again at its end. fallSoup also counts the rounds in _times, and
 * after the third pour it calls the main layer's stuffOver instead of unlocking.
 */
#include "app/warmsoup/node/Spoon.h"

#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Bowl.h"
#include "app/warmsoup/node/Pot.h"
#include "framework/A.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace warmsoup {

using namespace dv;

namespace {
constexpr float kReach = 100;  // how near the pot or the bowl a dip must come
}

Spoon::Spoon(const Params& params) : SpriteTouch(kPicture), _main(params.main), _initScale(params.initScale) {
    setClassName("Spoon");
}

void Spoon::enter() {
    soundEffect::play("23722011");
    A::line({A::easing("sineout", A::moveTo(0.5f, {V::w_2() + 120, 210})), A::fn([this] {
                 _lock = false;
                 _main->spoonGuide();
             })})
        .at(this);
}

TouchBegan Spoon::onTouchBegan(float x, float y) {
    if (_lock) return false;
    _main->cancelSpoonGuide();
    scale(_initScale * 1.1f);
    _touchBeginPos = {x, y};
    _beginPos = p();
    soundEffect::play("23728001");
    return true;
}

TouchMoved Spoon::onTouchMoved(float x, float y) {
    if (_lock) return {};
    // The layer is zoomed: a finger's travel moves the ladle by travel / scale on it.
    eng::Vec2 place = _beginPos + (eng::Vec2{x, y} - _touchBeginPos) / _main->_scale;
    // The reach tests below use place, the finger's own target, even where limitRectMove shifts
    // the node.
    p(place);
    Tool::limitRectMove(this);
    if (_isScoop && PT::distance(place, _main->_potPos) <= kReach) {
        scale(_initScale);
        _lock = true;
        _isScoop = false;
        scoopSoup();
    } else if (!_isScoop && PT::distance(place, _main->_bowlPos) <= kReach) {
        scale(_initScale);
        _lock = true;
        _isScoop = true;
        fallSoup();
    }
    return {};
}

void Spoon::onTouchEnded(float, float) {
    // After a dip the scale and the guide are left alone, as the animation is still running.
    if (_lock) return;
    scale(_initScale);
    _main->spoonGuide();
}

void Spoon::scoopSoup() {
    soundEffect::play("23728031");
    A::line({A::union_({A::moveTo(0.3f, {V::w_2() + 120, 210}), A::scaleTo(0.3f, _initScale)}),
             A::file("warmsoup/bigspoon/scoop/frame_", 7, 0.1f), A::fn([this] { _lock = false; })})
        .at(this);
    int times = _times;
    // The move takes 0.3 s and the 7 frames 0.7 s, so the pot's soup sinks at 0.8 s, shortly
    // before the ladle unlocks at 1.0 s.
    performWithDelay(
        [this, times] {
            if (eng::alive(_main->_pot)) _main->_pot->reduceSoup(times);
        },
        0.8f);
}

void Spoon::fallSoup() {
    int times = _times;
    A::line({A::union_({A::moveTo(0.3f, {V::w_2() - 30, 200}), A::scaleTo(0.3f, _initScale)}), A::fn([this] {
                 z(9);
                 soundEffect::play("23728032");
             }),
             A::file("warmsoup/bigspoon/fall/frame_", 10, 0.1f), A::fn([this, times] {
                 z(11);
                 // Pours 1 and 2 raise _times to 2 and 3; after the third the lock stays on.
                 if (times < 3) {
                     _lock = false;
                     ++_times;
                 } else {
                     _main->stuffOver();
                 }
             })})
        .at(this);
    // The pour's frames run from 0.3 s to 1.3 s, so the bowl fills while they still play.
    performWithDelay(
        [this, times] {
            if (eng::alive(_main->_bowl)) _main->_bowl->addSoup(times);
        },
        1.0f);
}

}  // namespace warmsoup
