/*
 * Gives the characters their clip chaining, delayed calls, idle cycle and footprints. When a clip
 * completes, chain() is asked first and the follows() table is searched only if it declines, so a
 * subclass can override a table row.
 */
#include "app/therma/node/Character.h"

#include "framework/A.h"
#include "framework/P.h"

namespace therma {

using namespace dv;

Character::Character(const CharacterParams& params)
    : ArmatureTouch({.file = params.file, .armatureName = params.armatureName, .animName = params.animName.value_or("")}),
      _layer(params.layer),
      _iniP(params.iniP) {}

void Character::movementHandler(int type, const std::string& clip) {
    if (type != eng::Armature::kComplete) return;
    if (chain(clip)) return;
    for (const Follow& f : follows())
        if (f.ended == clip) {
            play(std::string(f.next));
            return;
        }
}

eng::ActionHandle Character::later(float seconds, std::function<void()> fn) {
    return performWithDelay(std::move(fn), seconds);
}

// Stopping first keeps a repeated call from running two cycles side by side. The picks come 3, 9,
// 15 s after the start, since the closing 3 s delay runs into the opening one.
void Character::standbyAction() {
    stopStandbyAction();
    _standbyAction = A::cycle({A::delay(3), A::fn([this] { standbyNoTowel(); }), A::delay(3)}).at(this);
}

void Character::stopStandbyAction() {
    if (_standbyAction) _standbyAction->stop();
    _standbyAction.reset();
}

void Character::footprints(eng::Vec2 at) {
    Main* main = _layer.get();
    if (!main || !main->_emptyNode) return;
    auto steps = P::newParticle("particle/therma/jiaoyin.plist", at.x, at.y);
    steps->to(main->_emptyNode, 111).scale(-1);
    // They walk 200 points left for 1.3 s, then fade out over 2 s.
    A::moveBy(1.3f, {-200, 0}).at(steps);
    P::stopAndRemove(steps.get(), 2, 1.3f);
}

}  // namespace therma
