/*
 * Drives the egg from the drag to its exit as one chain of timed steps. A finger in the bowl's
 * zone starts broken, which hands the yolk to Bowl::addEgg; that calls eggOut back, and eggOut
 * brings in the whisk. isLock is taken at touch and released only by backToIniP, so an egg that
 * has been broken cannot be picked up again.
 */
#include "app/pumpkinmake/node/Egg.h"

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

Egg::Egg(const Params& params)
    : ArmatureTouch({.file = params.file, .armatureName = params.armatureName, .animName = {}}), _layer(params.layer),
      _iniP(params.iniP) {
    setClassName("Egg");
}

void Egg::onRender() {
    _shadow = D::img("pumpkinmake/bowl_s.png");
    _shadow->to(this, -1).p(66.4f, 30.3f).scale(0.4f);
}

// Takes the finger's point in screen coordinates; without a bowl nothing is hit.
bool Egg::detect(float x, float y) const {
    Bowl* bowl = _layer->bowl();
    return bowl && bowl->inZone({x, y});
}

TouchBegan Egg::onTouchBegan(float /*x*/, float /*y*/) {
    if (isLock) return false;
    isLock = true;
    if (_shadow) _shadow->hide();
    common::PMethod.stopGuide(this);
    return true;
}

TouchMoved Egg::onTouchMoved(float x, float y) {
    // Once the egg is breaking, the finger no longer moves it and broken cannot start a second
    // time.
    if (_hasdetect) return {};
    p(x, y);
    Tool::limitRectMove(this);
    if (detect(x, y)) {
        _hasdetect = true;
        broken();
    }
    return {};
}

void Egg::onTouchEnded(float /*x*/, float /*y*/) {
    if (!_hasdetect) backToIniP();
}

void Egg::backToIniP() {
    // The lock opens 0.52 s after release: 0.2 s of jump and 0.32 s of pause after the landing
    // shake has begun.
    A::line({A::jumpTo(0.2f, _iniP, 30, 1), A::fn([this] {
                 if (_shadow) _shadow->show();
                 common::PMethod.shakeNodeDuang(this, 1.0f);
             }),
             A::delay(0.32f), A::fn([this] {
                 isLock = false;
                 _hasdetect = false;
                 common::PMethod.openGuide(this);
             })})
        .at(this);
}

void Egg::broken() {
    // Over the bowl's rim, where the egg breaks.
    const eng::Vec2 rim{632 + common::X(), 239};
    // The egg drops to 40 points below the rim point, y 199, and the elastic move of +40 brings it
    // back to 239. It then jumps over the bowl while its 10 degree tilt is undone. The yolk is
    // asked for after 0.4 + 0.5 + 0.4 = 1.3 s.
    A::line({A::union_({A::jumpTo(0.4f, rim - eng::Vec2{0, 40}, 120, 1), A::rotateBy(0.4f, 10)}), A::fn([this] {
                 soundEffect::play("23723033");
                 if (Bowl* bowl = _layer->bowl()) bowl->feedback();
             }),
             A::union_({A::fn([this] {
                            P::newParticle("particle/pumpkin/qiaosui.plist", 80, 50)->to(this, 3);
                            // The clip is checked first, so a figure without it goes on through
                            // the movement and sounds.
                            if (hasClip("egg_qiao")) play("egg_qiao", 0, 0);
                            soundVoice::play("237166");
                        }),
                        A::easing("elasticout", A::moveBy(0.5f, {0, 40}), 0.8f)}),
             A::union_({A::jumpTo(0.4f, {470 + common::X(), 300}, 120, 1), A::rotateTo(0.4f, 0)}), A::fn([this] {
                 Bowl* bowl = _layer->bowl();
                 if (!bowl) return;
                 // The callback holds the egg by plain pointer and fires 0.6 s later, so the egg
                 // must still exist then. By that time it is a child of the bowl and slides out in
                 // the bowl's space.
                 bowl->addEgg([this] { eggOut(); });
                 common::PMethod.resetParent(this, bowl, 5);
                 soundEffect::play("23723034");
                 if (hasClip("egg_po")) play("egg_po", 0, 0);
             })})
        .at(this);
}

void Egg::eggOut() {
    // A figure that failed to load was reported once when it was read.
    if (hasBone("egg_dan1")) getBone("egg_dan1").hide();
    // The egg is moved out of view, not removed; the whisk is loaded when the slide ends.
    A::line({A::moveBy(0.3f, {V::w(), 0}), A::fn([this] { _layer->whisk().loadAgitator(); })}).at(this);
    // The plate is a separate node that may be absent, so it gets the same move and leaves side by
    // side with the egg.
    if (auto p = plate.lock()) A::moveBy(0.3f, {V::w(), 0}).at(p);
}

}  // namespace pumpkinmake
