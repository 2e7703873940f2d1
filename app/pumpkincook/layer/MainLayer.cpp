/*
 * Sets out the kitchen, pot, stove and plate, then drives the cooking from one timer on this layer
 * whose tick number decides which effects the pot and plate start. The layer holds its nodes as
 * weak handles and checks that they are live before use, while pot and plate call back into it for
 * the stage, the stove lock and the guide hand. Pausing freezes the timer and calms the nodes; a
 * new run counts again from 0, but the bar keeps its fill. Finishing sends the lid off, and the
 * end of its flight starts the plate's show.
 */
#include "app/pumpkincook/layer/MainLayer.h"

#include <array>

#include "app/pumpkincook/node/Bar.h"
#include "app/pumpkincook/node/Plate.h"
#include "app/pumpkincook/node/Pot.h"
#include "app/pumpkincook/node/Stove.h"
#include "app/pumpkinhandle/node/Kitchen.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace pumpkincook {

using namespace dv;
using eng::Vec2;

namespace {

// The fire sound's stretches: the clip's start plays once, then [from, to] repeats.
struct Segment {
    double from, to;
};
constexpr std::array<Segment, 2> kFireSegments{{{0.11, 2.024}, {2.025, 8.410}}};

using eng::live;

}  // namespace

Main::Main() { setClassName("Main"); }

// The plate starts 200 beyond the right edge and slides to iniP by actionIn. The zone is invisible
// and serves through its bounding box, which Cloud::detect tests the finger against.
void Main::onRender() {
    LayerTouch::onRender();
    const float X = host::settings().X_OFFSET;
    pumpkinhandle::loadKitchen(this);

    auto pot = std::make_shared<Pot>(Pot::Params{.layer = this});
    pot->to(this, 1).p(418.4f + X, 232);
    _pot = pot;
    auto stove = std::make_shared<Stove>(Stove::Params{.layer = this});
    stove->to(this, 0).p(V::w_2(), 180);
    _stove = stove;
    auto plate = std::make_shared<Cloud>(Cloud::Params{.layer = this, .iniP = {800 + X, 332}});
    plate->to(this, 2).p(V::w() + 200, 332);
    _plate = plate;
    plate->actionIn();

    auto zone = U::loadNodeMask({.contentSize = {400, 350}, .color = {255, 255, 255}, .opacity = 0});
    zone->to(this, 12).p(416 + X, 330);
    _mask = zone;
}

void Main::onExitTransitionStart() {
    stopCooking();
    for (SoundHandle* h : {&_handle, &_gasSound, &_lidSound}) {
        sound::stopSound(*h);
        *h = 0;
    }
}

// The handle stays set until cookfinish or the scene's exit zeroes it, so a relight starts no
// second rattle sound.
void Main::startLidSound() {
    if (!_lidSound) _lidSound = soundEffect::play("23723018");
}

void Main::fadeGasSound(eng::Node* by) {
    if (_gasSound) soundEffect::soundSlow(_gasSound, 0, 0.2, by);
    _gasSound = 0;
}

void Main::cooking() {
    // A fresh run: the paused one, if any, is dropped with the layer's pause.
    stopCooking();
    // Lifts the pause that pauseCooking put on this layer's actions, before the new timer is
    // attached to the same layer.
    resumeActions();
    _tick = 0;
    // Just the first lighting starts the fill. Later runs leave the bar alone, since resumeCooking
    // carries it on from where it stood.
    if (!_barStarted) {
        _barStarted = true;
        if (Bar* bar = live(_progressBar)) bar->setBarValue(100, bar->_totalTime);
    }
    // The delay comes first, so tick 1 falls at 0.5 s and tick 12 at 6 s, the bar's default full
    // time.
    _cookingTimer = A::cycle({A::delay(0.5f), A::fn([this] { tick(_tick + 1); })}, 12).at(this);
}

void Main::tick(int t) {
    _tick = t;
    Pot* pot = live(_pot);
    Cloud* plate = live(_plate);
    if (pot) pot->shakeAct(t);
    switch (t) {
        case 2:
            if (pot) pot->boiling();
            break;
        case 4:
            if (pot) pot->loadSmoke();
            if (plate) plate->foodActCooking();
            break;
        case 6:
            // One steam sound at a time, also after a relight.
            sound::stopSound(_gasSound);
            _gasSound = soundEffect::play("23723019");
            if (pot) pot->loadGas();
            if (plate) plate->changeFoodState();
            break;
        case 12:
            _stoveLock = false;
            _stage = Stage::Done;
            loadButtonGuide();
            break;
        default:
            break;
    }
}

// slowShake has to come last: pauseShakeAct stops the lid and sets it back at rest, so in the
// other order the slow rattle would end at once.
void Main::pauseCooking() {
    pauseActions();
    Pot* pot = live(_pot);
    if (pot) {
        pot->pauseShakeAct();
        pot->isStopSmokeFlag(true);
        pot->stopGas();
        pot->stopMist(true);
    }
    if (Cloud* plate = live(_plate)) plate->stopFoodActCooking();
    if (Bar* bar = live(_progressBar)) bar->pause();
    if (pot) pot->slowShake();
}

// Clearing the flags does not restart a chain that has already ended; the next tick 4 does that. A
// chain whose next link is not yet due simply goes on.
void Main::resumeCooking() {
    if (Pot* pot = live(_pot)) {
        pot->isStopSmokeFlag(false);
        pot->stopMist(false);
    }
    if (Bar* bar = live(_progressBar)) bar->resume();
    resumeActions();
}

void Main::cookfinish() {
    _stoveLock = true;
    // Must be set before stopGas, which reads it to decide whether the steam particle ends too.
    _cookingOver = true;
    Pot* pot = live(_pot);
    if (pot) {
        pot->isStopSmokeFlag(true);
        pot->stopGas();
        pot->stopBoiling();
    }
    if (Stove* stove = live(_stove)) stove->removeFire();
    if (pot) pot->lidOut();
    stopCooking();
    if (Cloud* plate = live(_plate)) plate->stopFoodActCooking();
    if (Bar* bar = live(_progressBar)) bar->out();
    closeButtonGuide();
    _stage = Stage::Finished;
    // Faded out, and stopped when the fades end.
    for (SoundHandle* h : {&_gasSound, &_lidSound}) {
        // With a live pot, stopGas has already faded the gas sound and zeroed its handle, so the
        // loop then finds at most the lid sound.
        if (*h) soundEffect::soundSlow(*h, 0, 0.2, this);
        *h = 0;
    }
}

void Main::stopCooking() {
    if (_cookingTimer) _cookingTimer->stop();
    _cookingTimer.reset();
}

// The index counts from 1; any other value leaves the current sound as it is. With 2, the clip
// plays from its start to 8.410 s and then jumps back to 2.025 s. The callback holds its own copy
// of the handle, so a later change of _handle cannot turn the jump on another sound.
void Main::subsectionEffect(int index) {
    if (index < 1 || index > static_cast<int>(kFireSegments.size())) return;
    sound::stopSound(_handle);
    _handle = soundEffect::play("23723017");
    const Segment seg = kFireSegments[static_cast<size_t>(index - 1)];
    sound::setTimeCallback(_handle, seg.to, [h = _handle, from = seg.from] { sound::setCurrentTime(h, from); });
}

// Removes just the jump back, so the clip plays on past its stretch. The handle is kept for a
// later stop.
void Main::stopSubsectionEffect() {
    if (_handle) sound::clearTimeCallback(_handle);
}

void Main::loadProgressBar() {
    if (live(_progressBar)) return;
    auto bar = std::make_shared<Bar>(Bar::Params{.layer = this});
    bar->to(this, 3).p(-200, 250);
    _progressBar = bar;
}

void Main::loadButtonGuide() {
    if (Stove* stove = live(_stove)) addHand(stove->_button.get());
}

void Main::closeButtonGuide() {
    if (Stove* stove = live(_stove)) stove->stopAllActions();
    if (auto hand = _hand.lock()) hand->removeFromParent();
    _hand.reset();
}

// One hand at a time: the old one goes even when the new target is dead.
void Main::addHand(eng::Node* node) {
    if (auto old = _hand.lock()) old->removeFromParent();
    _hand.reset();
    if (!eng::alive(node)) return;
    const std::string rest = "common/guide/hand_1.png";
    auto hand = D::img(rest);
    hand->to(this, 6000).p(convertToNodeSpace(chain(node).worldpoint())).anchor(0.1f, 0.8f).scale(1.2f);
    eng::Sprite* h = hand.get();  // the hand's own actions never outlive it
    // Each lap undoes itself: the moves (-10, 10) and (10, -10) cancel, and scale and angle return
    // to 1.2 and 0, so the hand does not drift.
    A::cycle({A::show(),
              A::union_({A::file("common/guide/hand_", 3, 0.1f), A::easing("out", A::moveBy(0.3f, {-10, 10}), 1),
                         A::scaleTo(0.3f, 1), A::rotateTo(0.3f, -5)}),
              A::delay(0.5f), A::fn([h, rest] { h->setTexture(rest); }), A::hide(),
              A::union_({A::easing("in", A::moveBy(0.6f, {10, -10}), 0.4f), A::scaleTo(0.6f, 1.2f), A::rotateTo(0.6f, 0)}),
              A::delay(0.5f)})
        .at(hand);
    _hand = hand;
}

// With an even, unbroken fill of 6 s, 73 per cent is passed at 4.38 s, between ticks 8 and 9.
bool Main::isBarInHot() const {
    Bar* bar = live(_progressBar);
    return bar && bar->isHotState();
}

// From here _mask names the dark sheet and no longer the drop zone. The sheet lies at z 12, so the
// plate, which showInCenter then puts at 13, stays bright above it.
void Main::loadMask() {
    auto mask = U::loadNodeMask({.contentSize = V::fullSize(), .color = {0, 0, 0}, .opacity = 0});
    mask->anchor(0, 0).to(this, 12).p(0, 0);
    A::fadeTo(0.3f, 150).at(mask);
    if (auto zone = _mask.lock()) zone->removeFromParent();
    _mask = mask;
}

}  // namespace pumpkincook
