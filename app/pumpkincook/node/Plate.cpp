/*
 * Moves the plate from its entrance through the drag into the pot, and animates its pieces while
 * they cook. The _isLock flag guards the drag: it opens when the plate rests at _iniP, closes at
 * the first touch and opens again only if the drop misses. A hit moves the plate under the pot as
 * its child, and the pot then brings the lid. After the lid has flown off, showInCenter moves the
 * plate back to the layer and leads to the next scene.
 */
#include "app/pumpkincook/node/Plate.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkincook/layer/MainLayer.h"
#include "app/pumpkincook/node/Pot.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Game.h"

namespace pumpkincook {

using namespace dv;
using eng::Vec2;
using pumpkinhandle::Block;

namespace {
// The pieces' first rise, by piece.
constexpr std::array<float, 5> kRise{0.15f, 0.12f, 0.07f, 0.2f, 0.22f};
}  // namespace

// Three hops on the spot, 40, 25 and 10 high, then a shrinking wobble that ends upright, 0.96 s in
// all. The hops have no offset, so the node ends where it stood.
Step landingRattle() {
    const Vec2 still{0, 0};
    return A::line({A::union_({A::jumpBy(0.3f, still, 40, 1), A::rotateTo(0.15f, -4)}), A::rotateTo(0.05f, 0),
                    A::union_({A::jumpBy(0.2f, still, 25, 1), A::rotateTo(0.1f, 3)}), A::rotateTo(0.05f, 0),
                    A::union_({A::jumpBy(0.1f, still, 10, 1), A::rotateTo(0.05f, -2)}), A::rotateTo(0.05f, 2),
                    A::rotateTo(0.05f, -2), A::rotateTo(0.04f, 2), A::rotateTo(0.04f, -2), A::rotateTo(0.03f, 1),
                    A::rotateTo(0.03f, -1), A::rotateTo(0.02f, 0)});
}

Cloud::Cloud(const Params& params) : SpriteTouch(params.image), _layer(params.layer), _iniP(params.iniP) {
    setClassName("Cloud");
    _foodTab = pumpkinhandle::loadBlocks(this, false);
}

void Cloud::actionIn() {
    soundEffect::play("23723008");
    p(V::w() + 200, 332);
    A::line({A::easing("backout", A::moveTo(0.5f, _iniP)), A::fn([this] {
                 _isLock = false;
                 _layer->setStage(Stage::PlateFree);
                 common::PMethod.openGuide(this);
             })})
        .at(this);
}

// Locking here refuses a second touch during the drag and the jump. After a hit nothing unlocks
// the plate again, so it cannot be pulled out of the pot.
TouchBegan Cloud::onTouchBegan(float, float) {
    if (_isLock) return false;
    _isLock = true;
    common::PMethod.stopGuide(this);
    stopAllActions();
    A::scaleTo(0.2f, 1.1f).at(this);
    soundEffect::play("23723012");
    return true;
}

TouchMoved Cloud::onTouchMoved(float x, float y) {
    // Keeps the finger's point between 60 and V::w() - 60 across and between 20 and V::h() - 100
    // up, so the plate stays within reach.
    const Vec2 p = common::limitPointInRect({x, y}, eng::Rect{60, 20, V::w() - 120, V::h() - 120});
    if (eng::Node* parent = getParent()) setPosition(parent->convertToNodeSpace(p));
    Tool::limitRectMove(this);
    return {};
}

// Stopping the actions may cut the growth to 1.1 midway, hence the scale is set back by hand. The
// test takes the finger's own point, not the limited one the plate followed.
void Cloud::onTouchEnded(float x, float y) {
    stopAllActions();
    setScale(1);
    if (detect({x, y})) jumpToPot();
    else backToIniP();
}

bool Cloud::detect(Vec2 finger) const {
    auto zone = _layer->_mask.lock();
    // The bounding box is in the coordinates of the zone's parent, so the finger's world point is
    // converted to that space first.
    return eng::alive(zone) && zone->getBoundingBox().contains(zone->getParent()->convertToNodeSpace(finger));
}

void Cloud::jumpToPot() {
    auto pot = _layer->_pot.lock();
    if (!eng::alive(pot)) return;
    // The landing point (220, 160) is given in the pot, but the plate is still the layer's child,
    // so it goes through world space into the plate's parent.
    const Vec2 target = getParent()->convertToNodeSpace(pot->convertToWorldSpace({220, 160}));
    _layer->setStage(Stage::InPot);
    A::line({A::jumpTo(0.3f, target, 100, 1), A::fn([this] {
                 soundEffect::play("23723013");
                 // Looked up again because the pot may have gone during the 0.3 s jump.
                 auto pot = _layer->_pot.lock();
                 if (!eng::alive(pot)) return;
                 // At z 2 the plate lies above the pot's pieces at 1 and below its front piece at
                 // 5 and the lid at 6.
                 common::PMethod.resetParent(this, pot, 2);
                 shake();
                 foodShake();
                 _layer->lockStove();
                 std::weak_ptr<eng::Node> w = pot;
                 // The delay runs on the pot with a weak handle. At 0.5 s the lid sets off while
                 // the plate's rattle of 0.96 s is still going.
                 pot->performWithDelay(
                     [w] {
                         if (auto p = std::static_pointer_cast<Pot>(w.lock()); eng::alive(p)) p->loadLid();
                     },
                     0.5f);
             })})
        .at(this);
}

void Cloud::backToIniP() {
    // The lock opens on arrival, not at release, so the plate cannot be caught on its way back.
    A::line({A::moveTo(0.3f, _iniP), A::fn([this] {
                 soundEffect::play("23723046");
                 _isLock = false;
                 common::PMethod.openGuide(this);
             })})
        .at(this);
}

void Cloud::shake() { A::at(this, landingRattle()); }

// Later pieces rise higher and hang longer: the first goes up 26 in 0.15 s with no wait, the fifth
// 30 in 0.22 s with a wait of 4/30 s. Moves and turns cancel in pairs, so each piece lands where
// it began.
void Cloud::foodShake() {
    for (size_t i = 0; i < _foodTab.size() && i < kRise.size(); ++i) {
        auto& block = _foodTab[i];
        const float k = static_cast<float>(i + 1);
        block->_bounce = A::line({A::union_({A::moveBy(kRise[i], {0, 25 + k}), A::rotateBy(kRise[i], 4)}),
                                  A::delay((k - 1) / 30),
                                  A::union_({A::moveBy(0.05f, {0, -(25 + k)}), A::rotateBy(0.05f, -4)}),
                                  A::union_({A::moveBy(0.05f, {0, 10}), A::rotateBy(0.05f, 2)}),
                                  A::union_({A::moveBy(0.05f, {0, -10}), A::rotateBy(0.05f, -2)}),
                                  A::union_({A::moveBy(0.04f, {0, 5}), A::rotateBy(0.04f, 1)}),
                                  A::union_({A::moveBy(0.04f, {0, -5}), A::rotateBy(0.04f, -1)})})
                             .at(block);
    }
}

void Cloud::foodActCooking() {
    for (size_t i = 0; i < _foodTab.size(); ++i) {
        auto& block = _foodTab[i];
        // One jiggle per piece: a relight's tick 4 starts it afresh.
        if (block->_jiggle) block->_jiggle->stop();
        block->_jiggle =
            A::line({A::delay(static_cast<float>(i) / 10),
                     A::cycle({A::union_({A::rotateTo(0.075f, 2), A::jumpBy(0.15f, {0, 0}, 5, 1)}), A::rotateTo(0.05f, -2)})})
                .at(block);
    }
}

// Stopping can catch a piece in mid-hop or in the middle of its change to cooked. So it is sent
// back to originPos and upright, and a piece already marked as changed gets the cooked picture at
// full opacity, which its cut-off fade would have set.
void Cloud::stopFoodActCooking() {
    for (auto& block : _foodTab) {
        block->stopAllActions();
        block->_bounce.reset();
        block->_jiggle.reset();
        if (block->_haschange) block->display(Block::cookedImage(block->id)).opacity(255);
        A::union_({A::moveTo(0.1f, block->originPos), A::rotateTo(0.1f, 0)}).at(block);
    }
}

// The pieces change once, though a relight calls this again. _phase starts at 1, so the first call
// makes it 2 and adds the particle; later calls pass 2 and add none.
void Cloud::changeFoodState() {
    ++_phase;
    if (!_haschange) {
        _haschange = true;
        // A cooked picture fades in behind each raw one as that fades out; after 0.3 s the piece
        // itself takes the cooked picture. The mark is set at once, before the fade ends, because
        // stopFoodActCooking relies on it.
        for (auto& block : _foodTab) {
            auto cooked = D::img(Block::cookedImage(block->id));
            cooked->to(block, -1).p(block->cw() / 2, block->ch() / 2).opacity(0);
            A::line({A::fadeIn(0.3f), A::remove()}).at(cooked);
            Block* b = block.get();
            A::line({A::fadeOut(0.3f), A::fn([b] { b->display(Block::cookedImage(b->id)).opacity(255); })}).at(block);
            block->_haschange = true;
        }
    }
    if (_phase == 2) P::newParticle("particle/pumpkin/shude.plist", 138.6f, 35.8f)->to(this, 5);
}

void Cloud::showInCenter() {
    auto pot = _layer->_pot.lock();
    if (!eng::alive(pot)) return;
    // The plate is still the pot's child, so the screen's middle is taken in pot coordinates.
    const Vec2 target = pot->convertToNodeSpace({V::w_2(), V::h_2()});
    Main* layer = _layer;
    A::line({A::delay(0.5f), A::fn([] { soundEffect::play("23723022"); }),
             A::union_({A::jumpTo(0.3f, target, 100, 1), A::scaleTo(0.3f, 1.3f),
                        A::line({A::delay(0.15f), A::fn([this] { setLocalZOrder(10); })})}),
             A::fn([this, layer] {
                 // The dark sheet comes first at z 12, then the plate joins the layer at 13, above
                 // it.
                 layer->loadMask();
                 common::PMethod.resetParent(this, layer, 13);
                 common::PMethod.getEff(this, cw() / 2, ch() / 2, -1);
                 common::PMethod.shakeNodeDuang(this);
                 layer->setStage(Stage::Finished);
                 performWithDelay([] { host::game().enterScene("pumpkinmake"); }, 2);
             })})
        .at(this);
}

}  // namespace pumpkincook
