/*
 * Plays the pot's part of the cooking: the main layer's ticks start bubbles, lid rattle, drops,
 * puffs and steam, and its pause and finish calls end them. Puffs and drops are chains in which
 * each one starts its successor, so a stop flag takes effect at the next link and those already in
 * the air finish. Callbacks that outlast a call hold the pot weakly or run on its own children.
 * The lid opens the stove for use when it lands and starts the plate's show when it leaves.
 */
#include "app/pumpkincook/node/Pot.h"

#include "app/pumpkincook/layer/MainLayer.h"
#include "app/pumpkincook/node/Plate.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkincook {

using namespace dv;
using eng::Vec2;

Pot::Pot(const Params& params) : Sprite(params.image), _layer(params.layer) {
    setClassName("Pot");
    D::img("pumpkincook/pot/2.png")->to(this, 5).p(220.4f, 100.5f);
    D::img("pumpkincook/pot/4.png")->to(this, 1).p(cw() / 2, ch() / 2);
    D::img("pumpkincook/pot/5.png")->to(this, 1).p(cw() / 2, 159.2f);
    // Filled in the order of kBubbles, as boiling pairs picture and row by index.
    for (const BubbleRow& row : kBubbles) {
        auto bubble = D::img(std::string(row.folder) + "01.png");
        bubble->to(this, row.z).p(row.place).hide();
        _bubbles.push_back(bubble);
    }
}

void Pot::boiling() {
    for (size_t i = 0; i < _bubbles.size(); ++i) {
        const BubbleRow& row = kBubbles[i];
        auto& bubble = _bubbles[i];
        // A relight's tick 2 comes here again; the old loop is ended so that two do not run on one
        // picture.
        bubble->stopAllActions();
        bubble->show();
        A::cycle({A::delay(row.wait), A::file(std::string(row.folder) + "0", row.frames, row.seconds)}).at(bubble);
    }
}

void Pot::stopBoiling() {
    for (auto& bubble : _bubbles) {
        bubble->stopAllActions();
        bubble->hide();
    }
}

// The lid slides from x -439.6 to -39.6, then hops onto lidPlace. Only on landing does it unlock
// the stove and bring the hand and the bar, so the switch cannot be pressed before the pot is
// covered.
void Pot::loadLid() {
    auto lid = D::img("pumpkincook/pot/3.png");
    lid->to(this, 6).p(-439.6f, 200);
    _lid = lid;
    Main* layer = _layer;
    A::line({A::easing("backout", A::moveBy(0.5f, {400, 0})), A::fn([] { soundEffect::play("23723014"); }),
             A::jumpTo(0.3f, lidPlace(), 80, 1), A::fn([this, layer] {
                 shakeLid();
                 layer->_stoveLock = false;
                 layer->setStage(Stage::Ready);
                 layer->loadButtonGuide();
                 layer->loadProgressBar();
             })})
        .at(lid);
}

void Pot::shakeLid() {
    if (auto lid = _lid.lock(); eng::alive(lid)) A::at(lid, landingRattle());
}

// One pass lasts 0.26 s at k = 1 and 0.39 s at 1.5. The moves 6, -6, 3 and -3 add up to 0 and the
// angle ends at 0, so the rattle can loop without the lid creeping away.
Step Pot::lightRattle(float k) const {
    return A::line({A::union_({A::rotateTo(0.05f * k, 2), A::moveBy(0.05f * k, {0, 6})}),
                    A::union_({A::rotateTo(0.05f * k, -2), A::moveBy(0.05f * k, {0, -6})}), A::rotateTo(0.04f * k, 2),
                    A::rotateTo(0.04f * k, -2), A::union_({A::rotateTo(0.03f * k, 1), A::moveBy(0.03f * k, {0, 3})}),
                    A::rotateTo(0.03f * k, -1), A::union_({A::rotateTo(0.02f * k, 0), A::moveBy(0.02f * k, {0, -3})})});
}

// Called at every tick but acts at 4 and 8 alone; the rattle begun there loops until it is stopped
// or replaced.
void Pot::shakeAct(int tick) {
    auto lid = _lid.lock();
    if (tick == 4) {
        stopShakeAct();
        mistShow();
        if (!_layer->_lidSound) _layer->_lidSound = soundEffect::play("23723018");
        if (eng::alive(lid)) shake = A::cycle({lightRattle(1)}).at(lid);
    } else if (tick == 8) {
        stopShakeAct();
        if (eng::alive(lid))
            shake = A::cycle({A::union_({A::rotateTo(0.05f, 4), A::jumpBy(0.1f, {0, 0}, 10, 1)}), A::rotateTo(0.05f, -4)})
                        .at(lid);
    }
}

void Pot::slowShake() {
    stopShakeAct();
    if (auto lid = _lid.lock(); eng::alive(lid)) shake = A::cycle({lightRattle(1.5f)}).at(lid);
}

void Pot::stopShakeAct() {
    if (shake) shake->stop();
    shake.reset();
    if (auto lid = _lid.lock(); eng::alive(lid)) lid->rotate(0);
}

// Unlike stopShakeAct, this also puts the lid back at lidPlace, because a rattle cut in mid-hop
// would leave it raised.
void Pot::pauseShakeAct() {
    shake.reset();
    if (auto lid = _lid.lock(); eng::alive(lid)) lid->stop().rotate(0).p(lidPlace());
}

void Pot::mistShow() {
    if (_mistChain) return;
    _mistChain = true;
    nextDrop();
}

// Each drop lives 2 s and calls for the next after 1.5 s, so two overlap for 0.5 s. Without a live
// lid the chain ends and clears its flag, letting mistShow start a new one.
void Pot::nextDrop() {
    auto lid = _lid.lock();
    if (!eng::alive(lid)) {
        _mistChain = false;
        return;
    }
    auto drop = D::img("pumpkincook/mist.png");
    drop->to(lid, -1).p(169.7f, 109.3f).opacity(0);
    _mist = drop;
    std::weak_ptr<eng::Node> self = weak();
    auto next = [self] {
        auto pot = std::static_pointer_cast<Pot>(self.lock());
        if (!eng::alive(pot)) return;
        if (pot->_stopMist) pot->_mistChain = false;
        else pot->nextDrop();
    };
    A::union_({A::fadeTo(0.5f, 255), A::scaleTo(2, 1.2f), A::moveBy(2, {0, -40}),
               A::line({A::delay(1.5f), A::fn(next), A::delay(0.3f), A::fadeOut(0.2f), A::remove()})})
        .at(drop);
}

void Pot::loadSmoke() {
    if (_smokeChain) return;
    _smokeChain = true;
    nextPuff();
}

void Pot::nextPuff() {
    // Runs 1, 2, 3, 1: from 0 it gives 1, and from 3 again 1.
    _smokeIndex = _smokeIndex % 3 + 1;
    const PuffRow& row = kPuffs[static_cast<size_t>(_smokeIndex - 1)];
    auto puff = D::img("pumpkincook/smoke/" + std::to_string(_smokeIndex) + ".png");
    eng::Node* parent = getParent();
    if (!parent) {
        _smokeChain = false;
        return;
    }
    // The puff belongs to the pot's parent, so its start is converted from pot coordinates, and it
    // keeps rising when the pot's chain stops.
    puff->to(parent, getLocalZOrder() + 100).p(parent->convertToNodeSpace(convertToWorldSpace(row.from))).scale(0);
    std::weak_ptr<eng::Node> self = weak();
    auto next = [self] {
        auto pot = std::static_pointer_cast<Pot>(self.lock());
        if (!eng::alive(pot)) return;
        if (pot->isStopSmoke) pot->_smokeChain = false;
        else pot->nextPuff();
    };
    // A puff lives 3 s and the next comes after 0.5 s, so about six are in the air at once.
    A::line({A::union_({A::moveBy(3, row.drift), A::line({A::scaleTo(2, 1), A::fadeOut(1)}),
                        A::line({A::delay(0.5f), A::fn(next)})}),
             A::remove()})
        .at(puff);
}

// Jets left from an earlier run are removed first, so a relight does not double them. A jet checks
// _stopGas after each lap of 11 frames, 0.88 s, and so finishes its lap before it goes. The bare
// pointer g holds because the callback runs on that very jet.
void Pot::loadGas() {
    _stopGas = false;
    for (auto& w : _gastb)
        if (auto gas = w.lock()) gas->removeFromParent();
    _gastb.clear();
    for (bool mirrored : {false, true}) {
        auto gas = D::img("pumpkincook/gas/01.png");
        gas->to(this, 4).p(mirrored ? 0 : 433.8f, 309.1f).flipX(mirrored);
        std::weak_ptr<eng::Node> self = weak();
        eng::Sprite* g = gas.get();
        A::cycle({A::file("pumpkincook/gas/0", 11, 0.08f), A::fn([self, g] {
                      auto pot = std::static_pointer_cast<Pot>(self.lock());
                      if (eng::alive(pot) && pot->_stopGas) g->removeFromParent();
                  })})
            .at(gas);
        _gastb.push_back(gas);
    }
    if (auto old = _gasParticle.lock()) old->removeFromParent();
    auto steam = P::newParticle("particle/pumpkin/feiteng.plist", 214, 200);
    steam->to(this, 5);
    _gasParticle = steam;
}

void Pot::stopGas() {
    _stopGas = true;
    // A pause leaves the steam particle in place, and the next loadGas replaces it; at the finish
    // it is ended here.
    if (_layer->_cookingOver) {
        P::stopAndRemove(eng::live(_gasParticle), 2);
        _gasParticle.reset();
    }
    if (_layer->_gasSound) soundEffect::soundSlow(_layer->_gasSound, 0, 0.2, this);
    _layer->_gasSound = 0;
}

void Pot::lidOut() {
    soundEffect::play("23723021");
    auto lid = _lid.lock();
    shake.reset();
    if (!eng::alive(lid)) return;
    lid->stop().rotate(0);
    std::weak_ptr<eng::Node> self = weak();
    // The show is started from the lid's own action, once it has risen by a full screen height and
    // before it is removed.
    A::line({A::easing("elasticin", A::moveBy(0.8f, {0, V::h()}), 2), A::fn([self] {
                 auto pot = std::static_pointer_cast<Pot>(self.lock());
                 if (!eng::alive(pot)) return;
                 if (auto plate = pot->_layer->_plate.lock(); eng::alive(plate)) plate->showInCenter();
             }),
             A::remove()})
        .at(lid);
}

}  // namespace pumpkincook
