/*
 * Takes the mixing bowl through filling, stirring and pouring on one node. The add calls put
 * ingredient pictures into the bowl and remember them, so that loadStir can fade them out under a
 * single batter picture. A drag over the mould starts a chain: fly to a cup, tip, loop the stream,
 * stop it, turn upright. The bowl does not call stopFallAction itself, so that step has to come
 * from outside. _bowlLock, _touchLock, _falling and _isout keep the finger out of running
 * animations. _bowlLock starts true and must be opened for the first pour; _iniP and _iniPos are
 * only read here and need values beforehand.
 */
#include "app/pumpkinmake/node/Bowl.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Agitator.h"
#include "app/pumpkinmake/node/Mould.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"

namespace pumpkinmake {

using namespace dv;

namespace {

// The five steamed pieces in the bowl: place, z, angle, shadow place.
struct Piece {
    // Measured in the bowl's space, while `shadow` is measured in the piece's space, because the
    // shadow becomes a child of its piece.
    eng::Vec2 at;
    // The back pieces get 1 and 2, the front ones 11 to 13, so the milk surface, flour, sugar and
    // yolk at z 3 to 5 lie between them.
    int z;
    float rota;
    eng::Vec2 shadow;
};
constexpr std::array<Piece, 5> kPieces{{
    {{130.1f, 161.9f}, 1, -15, {29.7f, 18.5f}},
    {{198.7f, 158.2f}, 2, -5, {28.5f, 21.5f}},
    {{104.4f, 131.7f}, 12, 0, {29.7f, 18.5f}},
    {{165.0f, 114.5f}, 11, 0, {29.7f, 18.5f}},
    {{228.2f, 124.6f}, 13, 0, {31.2f, 21.4f}},
}};

// A content layer that shows with its frames and a puff of particles 0.5 s after the call.
void showLayer(eng::Node* bowl, const std::shared_ptr<dv::Sprite>& layer, const std::string& frames,
               const std::string& plist) {
    // Both nodes are held weakly, since either may be gone when the 0.5 s delay ends; the puff is
    // then skipped.
    std::weak_ptr<eng::Node> owner = bowl->weak_from_this();
    A::line({A::delay(0.5f), A::show(), A::fn([owner, plist, w = std::weak_ptr<dv::Sprite>(layer)] {
                 auto b = owner.lock();
                 auto l = w.lock();
                 if (!b || !l) return;
                 auto puff = P::newParticle(plist, 163.7f, 136.6f);
                 puff->to(b.get(), 3);
                 // The puff stops with the frames (0.5 s) and goes 1 s later.
                 P::stopAndRemove(puff.get(), 1, 0.5f);
             }),
             A::file(frames, 5, 0.1f)})
        .at(layer);
}

}  // namespace

Bowl::Bowl(const Params& params) : SpriteTouch(params.image), _layer(params.layer) { setClassName("Bowl"); }

void Bowl::onRender() {
    _shadow = D::img("pumpkinmake/bowl_s.png");
    _shadow->to(this, -1).p(cw() / 2, 65);
    // Drawn at z 100, in front of the contents, which stay at z 13 or lower.
    D::img("pumpkinmake/bowl2.png")->to(this, 100).p(cw() / 2 + 1, ch() / 2);
    // Opacity 0 keeps the zone invisible; it exists to be measured by inZone.
    _mask = U::loadNodeMask({.contentSize = {350, 300}, .color = {255, 255, 255}, .opacity = 0});
    _mask->to(this, 12).p(164.5f, 212.9f);
    loadBlock();
}

void Bowl::loadBlock() {
    _blocks.clear();
    for (const auto& row : kPieces) {
        auto piece = D::img("pumpkincook/block/2_1.png");
        piece->to(this, row.z).p(row.at).rotate(row.rota);
        auto shadow = D::img("pumpkincook/block/3_1.png");
        shadow->to(piece, -2).p(row.shadow);
        _blocks.push_back({piece, shadow, row.rota});
    }
}

// The mask is a child of the bowl, so its box is in the bowl's space and the screen point is
// converted to that space first. Before onRender there is no mask and the answer is false.
bool Bowl::inZone(eng::Vec2 screen) const {
    if (!_mask) return false;
    return _mask->getBoundingBox().contains(convertToNodeSpace(screen));
}

// ---- contents ----------------------------------------------------------------------------------

void Bowl::addMilk() {
    // Kept in _milk and not in _things, because loadStir fades it later than the other contents,
    // once the batter has come in.
    _milk = D::img("pumpkinmake/bowl/1/1.png");
    _milk->to(this, 2).p(164.1f, 118.2f).scale(0);
    auto surface = D::img("pumpkinmake/bowl/1/mask.png");
    surface->to(this, 3).anchor(0.5f, 0).p(163.7f, 116.6f).scale(1, 0);
    _things.push_back(surface);
    // Three timelines run side by side: the milk grows from 0.5 s to 2 s, its surface rises from
    // 0.5 s to 1.5 s, and the pieces start to float at 1 s, while both are still growing.
    A::line({A::delay(0.5f), A::scaleTo(1.5f, 1)}).at(_milk);
    A::line({A::delay(0.5f), A::fn([this, w = std::weak_ptr<dv::Sprite>(surface)] {
                 auto s = w.lock();
                 if (!s) return;
                 auto cream = P::newParticle("particle/pumpkin/naiyou.plist", 163.7f, 116.6f);
                 cream->to(this, 3);
                 P::stopAndRemove(cream.get(), 1, 1);
             }),
             A::scaleTo(1, 1.3f, 1)})
        .at(surface);
    A::line({A::delay(1), A::fn([this] { blockFloat(); })}).at(surface);
}

void Bowl::addFlour() {
    auto flour = D::img("pumpkinmake/bowl/2/01.png");
    flour->to(this, 5).p(165.0f, 114.5f).hide();
    _things.push_back(flour);
    showLayer(this, flour, "pumpkinmake/bowl/2/0", "particle/pumpkin/mianfen.plist");
    // The wobble begins 0.1 s before the flour shows at 0.5 s.
    A::line({A::delay(0.4f), A::fn([this] { blockFloat2(); })}).at(flour);
}

void Bowl::addSugar() {
    auto sugar = D::img("pumpkinmake/bowl/3/01.png");
    sugar->to(this, 5).p(179.2f, 164.9f).hide();
    _things.push_back(sugar);
    showLayer(this, sugar, "pumpkinmake/bowl/3/0", "particle/pumpkin/tang.plist");
}

void Bowl::addEgg(std::function<void()> callback) {
    auto yolk = D::img("pumpkinmake/bowl/egg.png");
    yolk->to(this, 5).p(167.7f, 126.2f).scale(0);
    _things.push_back(yolk);
    // The particle is made in one step and stopped in a later one, so both lambdas share this
    // holder. It is weak inside, so it does not keep the particle alive.
    auto drops = std::make_shared<std::weak_ptr<dv::Particle>>();
    A::line({A::delay(0.2f), A::fn([this, drops] {
                 auto p = P::newParticle("particle/pumpkin/jidanye.plist", 163.7f, 136.6f);
                 p->to(this, 3);
                 *drops = p;
             }),
             A::scaleTo(0.4f, 1), A::fn([drops, callback = std::move(callback)] {
                 // Runs 0.6 s after the call, when the yolk has reached full size (0.2 s delay and
                 // 0.4 s growth).
                 if (callback) callback();
                 P::stopAndRemove(live(*drops), 1);
             })})
        .at(yolk);
    A::line({A::delay(0.2f), A::fn([this] { blockFloat2(); })}).at(yolk);
}

// Each piece gets its own random lift, 3 to 5 up over 0.5 s, while four turns of 8 degrees cancel
// out in the same time. The endless drift goes out and back by the same amount, for example (2, 3)
// and then (-2, -3), so a piece does not wander off.
void Bowl::blockFloat() {
    for (auto& b : _blocks) {
        const float a = static_cast<float>(N::random(-2, 2)), c = static_cast<float>(N::random(3, 5));
        const float x = static_cast<float>(N::random(-2, 2)), y = static_cast<float>(N::random(1, 3));
        A::line({A::union_({A::moveBy(0.5f, {a, c}),
                            A::line({A::rotateBy(0.125f, -8), A::rotateBy(0.125f, 8), A::rotateBy(0.125f, -8),
                                     A::rotateBy(0.125f, 8)})}),
                 A::cycle({A::moveBy(2, {x, y}), A::moveBy(2, {-x, -y})})})
            .at(b.node);
    }
}

// The turns add up to zero, so this can play on top of the drift from blockFloat without leaving a
// piece crooked.
void Bowl::blockFloat2() {
    for (auto& b : _blocks)
        A::line({A::rotateBy(0.125f, -4), A::rotateBy(0.125f, 4), A::rotateBy(0.125f, -4), A::rotateBy(0.125f, 4)})
            .at(b.node);
}

void Bowl::feedback() {
    A::line({A::moveBy(0.1f, {-3, 0}), A::moveBy(0.1f, {3, 0}), A::moveBy(0.1f, {-3, 0}), A::moveBy(0.1f, {3, 0})})
        .at(this);
}

// ---- batter ----------------------------------------------------------------------------------------

void Bowl::loadStir() {
    // The whisk stays locked until the first batter frames have played, and is released at the end
    // of the sequence below.
    if (Agitator* whisk = _layer->whisk().agitator()) whisk->_isLock = true;
    for (auto& layer : _things) A::fadeOut(0.2f).at(layer);
    for (auto& b : _blocks) {
        // The shadow is faded separately, although it is a child of the piece.
        A::fadeOut(0.2f).at(b.node);
        A::fadeOut(0.2f).at(b.shadow);
    }
    _stir = D::img("pumpkinmake/bowlstir/1/01.png");
    _stir->to(this, 5).p(164.7f, 126.2f).opacity(0);
    _inip = _stir->p();
    // The tail runs on the batter picture, so that stir(4) (the finished batter) cancels it.
    A::line({A::fadeIn(0.1f), A::fn([this] {
                 if (_milk) A::fadeOut(0.3f).at(_milk);
             }),
             A::file("pumpkinmake/bowlstir/1/0", 4, 0.1f), A::fn([this] {
                 // From here on stopStir may halt the whisk directly. If stopStir came during the
                 // intro, _stopStirflag is set and the whisk is not started.
                 _isFirstOver = true;
                 Agitator* whisk = _layer->whisk().agitator();
                 if (!whisk) return;
                 whisk->playStopStir();
                 whisk->_isLock = false;
                 if (!_stopStirflag) whisk->stir();
             })})
        .at(_stir);
}

void Bowl::stir(int index) {
    if (!_stir) return;
    // Drops whatever still runs on the batter, be it the previous loop or the rest of the loadStir
    // sequence.
    _stir->stop();
    if (index == 4) {
        // Full opacity is set by hand, because the stop above may have cut the fade-in short.
        _stir->display("pumpkinmake/bowlstir/4/01.png").opacity(255);
        return;
    }
    A::cycle({A::file("pumpkinmake/bowlstir/" + std::to_string(index) + "/0", 4, 0.1f)}).at(_stir);
}

// Ends a shake and puts the bowl at _iniPos at once. During the intro there is no stirring to halt
// yet, so the request is only noted in _stopStirflag, which loadStir reads when the intro ends.
void Bowl::stopStir() {
    stop();
    p(_iniPos);
    if (_isFirstOver) {
        if (Agitator* whisk = _layer->whisk().agitator()) whisk->playStopStir();
        if (_stir) _stir->stop();
    } else {
        _stopStirflag = true;
    }
}

void Bowl::shakeBowl() {
    // Taken before the loop starts, so call this with the bowl at rest; in mid-swing the shifted
    // place would be stored as home.
    _shakePos = p();
    stop();
    // The steps sum to zero (-3 + 9 - 6 + 6 - 6), so the bowl does not creep sideways however many
    // rounds of 0.135 s it makes.
    A::cycle({A::moveBy(0.015f, {-3, 0}), A::moveBy(0.03f, {9, 0}), A::moveBy(0.03f, {-6, 0}), A::moveBy(0.03f, {6, 0}),
              A::moveBy(0.03f, {-6, 0})})
        .at(this);
}

void Bowl::stopShakeBowl() {
    stop();
    // The loop can be cut at a swung position, up to 6 points off, so the bowl glides back to the
    // stored place.
    A::moveTo(0.1f, _shakePos).at(this);
}

// ---- pouring -----------------------------------------------------------------------------------------

TouchBegan Bowl::onTouchBegan(float /*x*/, float /*y*/) {
    // _bowlLock covers a pour and the stages without pouring; _touchLock covers one drag up to the
    // landing at home.
    if (_bowlLock || _touchLock) return false;
    _touchLock = true;
    _touchend = false;
    // The drag places the anchor at the finger, so the bowl is held a fifth of its height above
    // its bottom edge.
    common::PMethod.changeAnchorP(this, {0.5f, 0.2f});
    if (_shadow) _shadow->hide();
    z(10);
    if (Mould* mould = _layer->filling().mould()) mould->removeGuide();
    soundEffect::play("23723037");
    NV::removeAd();
    return true;
}

TouchMoved Bowl::onTouchMoved(float x, float y) {
    if (_isout || _falling) return {};
    p(x, y);
    Tool::limitRectMove(this);
    // Tests the finger's own point, not the bowl's position after the limit.
    if (detect(x, y)) {
        _falling = true;
        moveTofall();
    }
    return {};
}

void Bowl::onTouchEnded(float /*x*/, float /*y*/) {
    // Remembered for correction: a finger lifted during a pour does not send the bowl home at
    // once, but after it has turned upright.
    _touchend = true;
    // A bowl that is leaving after the fourth cup is not called home.
    if (!_falling && !_isout) backToIniP();
}

bool Bowl::detect(float x, float y) const {
    Mould* mould = _layer->filling().mould();
    if (!mould || !mould->_mask2) return false;
    return mould->_mask2->getBoundingBox().contains(mould->convertToNodeSpace({x, y}));
}

void Bowl::backToIniP() {
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    // _touchLock opens only on landing, so the bowl cannot be caught in mid-jump.
    A::line({A::jumpTo(0.2f, _iniP, 30, 1), A::fn([this] {
                 iniPfeedback();
                 if (_shadow) _shadow->show();
                 if (Mould* mould = _layer->filling().mould()) mould->loadGuide();
                 _touchLock = false;
             })})
        .at(this);
}

void Bowl::iniPfeedback() {
    // With the anchor at the bottom centre the squash keeps the foot of the bowl in place; the
    // middle anchor returns after 0.4 s.
    common::PMethod.changeAnchorP(this, {0.5f, 0});
    A::line({A::scaleTo(0.2f, 1.1f, 0.95f), A::scaleTo(0.1f, 0.95f, 1.05f), A::scaleTo(0.1f, 1),
             A::fn([this] { common::PMethod.changeAnchorP(this, {0.5f, 0.5f}); })})
        .at(this);
}

void Bowl::moveTofall() {
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    _bowlLock = true;
    ++_fullCount;
    Mould* mould = _layer->filling().mould();
    if (!mould) return;
    auto nearest = common::PMethod.getMostNearNode(mould->_fullnodes, worldpoint());
    auto* cup = dynamic_cast<Cup*>(nearest.node);
    if (!cup) return;
    const int id = cup->_id;
    // The bowl stops to the upper right of the cup: a cup at (400, 200) gives (530, 375). This
    // world point is used directly as the bowl's position, so its parent's space must match world
    // space.
    const eng::Vec2 to = cup->worldpoint() + eng::Vec2{130, 175};
    A::line({A::moveTo(0.3f, to), A::rotateTo(0.3f, -45), A::fn([this, id] { fallAction(id); })}).at(this);
}

void Bowl::fallAction(int mouldid) {
    soundEffect::play("23723038");
    if (_stir) {
        _stir->stop().scale(1.38f).py(146);
        A::cycle({A::file("pumpkinmake/mould/fall/bowl/0", 4, 0.1f)}).at(_stir);
    }
    // stopFallAction only hides the stream, so the one from the previous pour is removed here.
    if (_liquid) _liquid->remove();
    _liquid = D::img("pumpkinmake/mould/fall/begin/01.png");
    // The bowl is tipped by -45 degrees, and the 45 here cancels that, so the stream hangs
    // straight down.
    _liquid->to(this, 100).p(2.2f, 110.0f).scale(1.35f).rotate(45);
    A::line({A::file("pumpkinmake/mould/fall/begin/0", 3, 0.08f), A::fn([this, mouldid] {
                 // The cup starts to fill when the stream's three opening frames are over, 0.24 s
                 // in. The stream then loops until stopFallAction.
                 if (Mould* mould = _layer->filling().mould()) mould->full(mouldid);
                 fallcycle();
             })})
        .at(_liquid);
}

void Bowl::fallcycle() {
    if (_liquid) A::cycle({A::file("pumpkinmake/mould/fall/cycle/0", 4, 0.08f)}).at(_liquid);
}

void Bowl::stopFallAction() {
    if (!_liquid) return;
    // The endless loop must end first, or it would go on changing the picture during the closing
    // frames.
    _liquid->stop();
    A::line({A::file("pumpkinmake/mould/fall/end/0", 3, 0.08f), A::hide(), A::fn([this] { correction(); })}).at(_liquid);
}

void Bowl::correction() {
    A::line({A::rotateTo(0.3f, 0), A::fn([this] {
                 _falling = false;
                 if (_stir) {
                     _stir->stop().display("pumpkinmake/bowlstir/4/01.png").scale(1);
                     // The batter sinks 10 points per pour, counted from its home: after the
                     // second pour it lies at 126.2 - 20 = 106.2.
                     _stir->p(_inip - eng::Vec2{0, 10 * static_cast<float>(_fullCount)});
                 }
                 // After the fourth cup _bowlLock stays closed and bowlOut sets _isout, so neither
                 // a finger still down nor a new touch can move the bowl.
                 if (_fullCount >= 4) {
                     bowlOut();
                     return;
                 }
                 _bowlLock = false;
                 // With the finger still down the bowl stays under it, and the next move can start
                 // another pour.
                 if (_touchend) backToIniP();
             })})
        .at(this);
}

void Bowl::bowlOut() {
    _isout = true;
    // Removal comes last because the steps before it still use the bowl. A shift by the full
    // screen width carries it out of view.
    A::line({A::delay(0.2f), A::fn([] { soundEffect::play("23722012"); }), A::moveBy(0.3f, {V::w(), 0}), A::fn([this] {
                 NV::addAd();
                 _layer->filling().mouldToCenter();
             }),
             A::remove()})
        .at(this);
}

}  // namespace pumpkinmake
