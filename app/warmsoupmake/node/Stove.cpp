/*
 * Lights and puts out the flame under the pot, keeping switch, lamp and sound in step with it. The
 * flame lives on the layer's view node, so the stove holds it only weakly. removeFire hands
 * control back to the main layer through soupFinish once the flame has died.
 */
#include "app/warmsoupmake/node/Stove.h"

#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Pot.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Sound.h"

namespace warmsoupmake {

using namespace dv;

Stove::Stove(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Stove");
    bindTouch();
    // Made at once: the main layer lights the fire right after it makes the stove.
    D::img("warmsoupmake/4.png")->to(this).p(300.4f, 146);
    _light = D::img("warmsoupmake/light_off.png");
    _light->to(this).p(529.3f, 61.4f);
    _button = D::img("warmsoupmake/button/01.png");
    _button->to(this, 1).p(625.1f, 103.4f);
}

TouchBegan Stove::onTouchBegan(float /*x*/, float /*y*/) { return true; }

void Stove::buttonON() {
    soundEffect::play("23723116");
    if (_button) _button->display("warmsoupmake/button/04.png");
}

void Stove::buttonOFF() {
    // The pot may be gone already, hence the lock; the switch still turns back, its four frames
    // played in reverse.
    if (auto pot = _layer->_pot.lock()) pot->stopBoiling();
    soundEffect::play("23723120");
    if (_button) A::fileBackward("warmsoupmake/button/0", 4, 0.1f).at(_button);
}

void Stove::loadFire() {
    buttonON();
    auto fire = D::img("warmsoupmake/fire/01.png");
    // Anchored at the middle of its foot, the flame grows upwards from scale 0.
    fire->to(_layer->_viewNode, 60).p(-53.7f, -208).anchor(0.5f, 0).scale(0);
    _fire = fire;
    _layer->subsectionEffect(2);
    A::scaleTo(0.2f, 1).at(fire);
    A::cycle({A::file("warmsoupmake/fire/0", 5, 0.1f)}).at(fire);
    _fireOn = true;
    if (_light) _light->display("warmsoupmake/light_on.png");
}

void Stove::removeFire() {
    buttonOFF();
    auto fire = _fire.lock();
    // With no living flame only the switch is turned off, and soupFinish is not called.
    if (!eng::alive(fire)) return;
    _layer->stopSubsectionEffect();
    if (_light) _light->display("warmsoupmake/light_off.png");
    // Ends the endless flicker, and any growth still running, before the dying run starts.
    fire->stop();
    // The flame's last step reaches back to the stove, which may be gone by then.
    std::weak_ptr<Stove> self = std::static_pointer_cast<Stove>(ptr());
    A::line({A::union_({A::scaleTo(0.2f, 0.5f, 0), A::fadeTo(0.1f, 50), A::moveBy(0.2f, {0, 18})}), A::fn([self] {
                 auto stove = self.lock();
                 if (!eng::alive(stove)) return;
                 stove->_fireOn = false;
                 stove->_layer->soupFinish();
             }),
             A::remove()})
        .at(fire);
}

}  // namespace warmsoupmake
