/*
 * Lights and puts out the fire under the pot and keeps the main layer in step with it. A press
 * takes the main layer's stove lock, and the release picks loadFire or removeFire by _fireOn.
 * Either one starts the knob animation, whose last step gives the lock back. Both also change the
 * lamp picture, the stage and the state of the cooking on the main layer.
 */
#include "app/pumpkincook/node/Stove.h"

#include "app/pumpkincook/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace pumpkincook {

using namespace dv;

Switch::Switch(Stove* stove, Main* layer) : Sprite("pumpkincook/button/01.png"), _stove(stove), _layer(layer) {
    setClassName("Switch");
    bindTouch();
}

TouchBegan Switch::onTouchBegan(float, float) {
    if (_layer->_cookingOver) return false;
    // Above 73 per cent any press finishes, locked or not; the touch ends here.
    if (_layer->isBarInHot()) {
        _layer->closeButtonGuide();
        _layer->cookfinish();
        return false;
    }
    if (_layer->stoveLocked()) return false;
    // Locked at the press, not at the release, so a second finger is refused until the knob
    // animation ends in unlockStove.
    _layer->lockStove();
    _layer->closeButtonGuide();
    // The knob animations run on this node and carry the unlockStove call; stopping them while the
    // lock is held would lose it, so the lock test has to stay ahead of this line.
    stopAllActions();
    _pressScale = A::scaleTo(0.2f, 1.1f).at(this);
    return true;
}

void Switch::onTouchEnded(float, float) {
    // On a quick release the 0.2 s growth may still be running and would pull the scale back
    // towards 1.1 after the reset.
    if (_pressScale) _pressScale->stop();
    setScale(1);
    if (_stove->_fireOn) _stove->removeFire();
    else _stove->loadFire();
}

Stove::Stove(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Stove");
    bindTouch();
    D::img("pumpkincook/4.png")->to(this).p(300.4f, 146);
    _light = D::img("pumpkincook/light_off.png");
    _light->to(this).p(529.3f, 61.4f);
    _button = std::make_shared<Switch>(this, params.layer);
    _button->to(this, 1).p(625.1f, 103.4f);
}

void Stove::buttonON() {
    soundEffect::play("23723016");
    Main* layer = _layer;
    A::line({A::file("pumpkincook/button/0", 4, 0.1f), A::fn([layer] { layer->unlockStove(); })}).at(_button);
}

void Stove::buttonOFF() {
    soundEffect::play("23723020");
    Main* layer = _layer;
    A::line({A::fileBackward("pumpkincook/button/0", 4, 0.1f), A::fn([layer] { layer->unlockStove(); })})
        .at(_button);
}

void Stove::loadFire() {
    buttonON();
    const float X = host::settings().X_OFFSET;
    auto fire = D::img("pumpkincook/fire/01.png");
    // The flame hangs on the main layer, not on the stove, so its x needs X_OFFSET. Anchored at
    // its bottom middle, it grows upwards from its base while that base sinks from y 85 to 70.
    fire->to(_layer, 5).p(412.3f + X, 85).scale(0).anchor(0.5f, 0);
    _fire = fire;
    _layer->subsectionEffect(2);
    A::union_({A::scaleTo(0.2f, 1), A::moveTo(0.2f, {412.3f + X, 70})}).at(fire);
    A::cycle({A::file("pumpkincook/fire/0", 5, 0.1f)}).at(fire);
    _fireOn = true;
    _light->display("pumpkincook/light_on.png");
    _layer->setStage(Stage::Lit);
    // Read before _isfirst is cleared: the first lighting calls cooking() alone, a later one calls
    // cooking() and then resumeCooking().
    const bool relight = !_isfirst;
    _isfirst = false;
    _layer->cooking();
    if (relight) _layer->resumeCooking();
}

void Stove::removeFire() {
    buttonOFF();
    if (auto fire = _fire.lock(); eng::alive(fire)) {
        _layer->stopSubsectionEffect();
        _light->display("pumpkincook/light_off.png");
        fire->stopAllActions();
        // The flame belongs to the main layer and may outlast the stove, so its callback holds the
        // stove weakly. _fireOn falls only when the 0.2 s shrink is over.
        std::weak_ptr<eng::Node> self = weak();
        A::line({A::union_({A::scaleTo(0.2f, 0.5f, 0), A::fadeTo(0.1f, 50), A::moveBy(0.2f, {0, 18})}), A::fn([self] {
                     if (auto stove = std::static_pointer_cast<Stove>(self.lock()); eng::alive(stove))
                         stove->_fireOn = false;
                 }),
                 A::remove()})
            .at(fire);
    }
    _layer->pauseCooking();
    _layer->setStage(Stage::Paused);
    Main* layer = _layer;
    performWithDelay([layer] { layer->loadButtonGuide(); }, 1);
}

}  // namespace pumpkincook
