/*
 * Feeds one spoonful per dip: a drag that comes within kReach of the bowl locks the spoon, glides
 * it to the dip point and runs scoopSoop, which plays the frames, lifts the spoon and has the
 * heroine swallow. After a dip the lock is not opened here: her movementHandler does that when the
 * swallow clip ends, and raises _times as well. The fourth spoonful sets _eatFinish on her and
 * sends the spoon off.
 */
#include "app/warmsoup/node/Spoonmini.h"

#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Bowl.h"
#include "app/warmsoup/node/FrontPanda.h"
#include "framework/A.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace warmsoup {

using namespace dv;

namespace {
constexpr float kReach = 80;  // how near the bowl a dip must come
}

Spoonmini::Spoonmini(const Params& params)
    : SpriteTouch(kPicture), _main(params.main), _initScale(params.initScale) {
    setClassName("Spoonmini");
}

void Spoonmini::enter() {
    A::line({A::easing("sineout", A::moveTo(0.5f, {V::w_2() + 100, 200})), A::fn([this] {
                 _lock = false;
                 if (eng::alive(_main->_sitPobo)) _main->_sitPobo->openMouth();
                 _main->spoonminiGuide();
             })})
        .at(this);
}

void Spoonmini::leave() { A::easing("sinein", A::moveTo(0.5f, {V::w() + 100, 200})).at(this); }

TouchBegan Spoonmini::onTouchBegan(float x, float y) {
    if (_lock) return false;
    _main->cancelSpoonminiGuide();
    scale(_initScale * 1.1f);
    _touchBeginPos = {x, y};
    _beginPos = p();
    return true;
}

TouchMoved Spoonmini::onTouchMoved(float x, float y) {
    if (_lock) return {};
    eng::Vec2 place = _beginPos + (eng::Vec2{x, y} - _touchBeginPos) / _main->_initScale;
    p(place);
    Tool::limitRectMove(this);
    if (PT::distance(place, _main->_bowlPos) > kReach) return {};

    _lock = true;
    const eng::Vec2 dip{V::w_2() + 26, 202};
    // The glide covers 1000 units a second from where the node really stands: 80 units take 0.08
    // s.
    float t = PT::distance(p(), dip) / 1000;
    A::line({A::union_({A::moveTo(t, dip), A::scaleTo(t, _initScale)}), A::fn([this] { scoopSoop(); })}).at(this);
    // Captured by value, so the bowl's delayed update keeps the number of this dip.
    int times = _times;
    performWithDelay(
        [this, times] {
            if (eng::alive(_main->_bowl)) _main->_bowl->reduceSoup(times);
        },
        1.0f);
    return SIGN_TOUCH_MOVED_STOP;
}

void Spoonmini::onTouchEnded(float, float) {
    if (_lock) return;
    scale(_initScale);
    _main->spoonminiGuide();
}

void Spoonmini::scoopSoop() {
    // The 15 frames last 1.5 s, so the sound at 1 s falls within them; the lift waits for both
    // branches.
    A::line({A::union_({A::file("warmsoup/smallspoon/part1/frame_", 15, 0.1f),
                        A::line({A::delay(1), A::fn([] { soundEffect::play("23728033"); })})}),
             A::moveTo(0.2f, {V::w_2() + 23, 278.8f}), A::file("warmsoup/smallspoon/part2/frame_", 5, 0.1f),
             A::fn([this] {
                 display(kPicture);
                 auto& pobo = _main->_sitPobo;
                 if (eng::alive(pobo)) pobo->swallowSoup();
                 // This is still the current spoonful's number, since the heroine raises it when
                 // her swallow clip ends.
                 if (_times == 4) {
                     if (eng::alive(pobo)) pobo->_eatFinish = true;
                     leave();
                 }
             })})
        .at(this);
}

}  // namespace warmsoup
