/*
 * Carries one touchable thing from its touch to its end. A touch start sets `_touchLock`, moves
 * drag the leaf along, and the touch end sends it home or into clickEvent, which branches on the
 * type: a jump into the basket, a shake and a fall, or the butterfly's flight. The way home frees
 * the lock; those three branches leave it set. The mask, the basket and the common touch lock
 * belong to the layer, which hears of the play through removeGuide, countLeaf, leafLanded and
 * loadGuide.
 */
#include "app/manualcollect/node/Leaf.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/manualcollect/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace manualcollect {

namespace {

using common::X;

// The slot goes by leaf id, not by the order of collecting: leaf 3 lands at 110.6 + X(), 69.4 in
// the layer whenever it comes.
constexpr std::array<eng::Vec2, 5> kSlots{{{142.1f, 72.3f}, {200.4f, 77.6f}, {110.6f, 69.4f}, {205.7f, 80.5f}, {162.8f, 71.8f}}};

// The grass tuft over each leaf id 1 to 9, in the leaf's own space.
constexpr std::array<eng::Vec2, 9> kGrass{{{20, 8}, {70, 10}, {25, 6}, {65, 8}, {30, 10}, {60, 6}, {22, 8}, {68, 8}, {40, 6}}};

// Inner way points of the nine lists (x without X_OFFSET); each list also starts at P and
// ends on its exit point beyond the screen's edge.
const std::array<std::vector<eng::Vec2>, 9>& innerPoints() {
    static const std::array<std::vector<eng::Vec2>, 9> lists{{
        {{265, 245}, {344, 187}, {483, 160}, {640, 200}, {702, 298}, {619, 389}, {485, 355}, {443, 275}, {485, 192},
         {617, 149}, {774, 157}},
        {{344, 187}, {483, 160}, {640, 200}, {702, 298}, {619, 389}, {485, 355}, {443, 275}, {485, 192}, {617, 149},
         {774, 157}},
        {{542, 157}, {640, 200}, {702, 298}, {619, 389}, {485, 355}, {443, 275}, {485, 192}, {617, 149}, {774, 157}},
        {{492, 204}, {595, 166}, {715, 203}, {767, 276}, {724, 372}, {619, 389}, {485, 355}, {443, 275}, {485, 192},
         {617, 149}, {774, 157}},
        {{566, 229}, {595, 166}, {715, 203}, {767, 276}, {724, 372}, {619, 389}, {485, 355}, {443, 275}, {485, 192},
         {617, 149}, {774, 157}},
        {{535, 157}, {432, 185}, {364, 244}, {364, 353}, {442, 399}, {541, 415}, {644, 388}, {675, 319}, {662, 256},
         {586, 228}, {463, 225}, {301, 225}, {155, 226}, {21, 228}},
        {{455, 126}, {395, 231}, {443, 363}, {568, 377}, {630, 238}, {518, 192}, {320, 204}, {189, 251}, {73, 310}},
        {{601, 152}, {507, 218}, {467, 330}, {587, 409}, {724, 353}, {739, 243}, {637, 195}, {484, 178}, {340, 197},
         {166, 225}, {10, 252}},
        {{659, 351}, {538, 391}, {398, 352}, {348, 230}, {430, 148}, {551, 128}, {643, 199}, {524, 313}, {325, 332},
         {150, 346}, {4, 300}},
    }};
    return lists;
}

void particleAt(eng::Node* parent, const std::string& plist, eng::Vec2 at, int z, float seconds) {
    dv::P::burst(plist, parent, at, z, seconds);
}

}  // namespace

std::vector<eng::Vec2> basketSlots() { return {kSlots.begin(), kSlots.end()}; }

// The inner points are shifted by X() but p is taken as it is, so p must already be a place in the
// layer. For posid 7, k is 6: p, the nine points of the seventh list and exits[1], {-100, 340},
// make eleven points.
std::vector<eng::Vec2> butterflyPath(int posid, eng::Vec2 p) {
    const auto& lists = innerPoints();
    const size_t k = static_cast<size_t>(std::clamp(posid, 1, 9)) - 1;
    std::vector<eng::Vec2> points{p};
    // Lists 1 to 5 leave over the right edge, 6 to 9 over the left one.
    if (k < 5) {
        for (const auto& q : lists[k]) points.push_back({q.x + X(), q.y});
        points.push_back({dv::V::w() + X(), 157});
        points.push_back({dv::V::w() + 100, 250});
    } else {
        for (const auto& q : lists[k]) points.push_back({q.x + X(), q.y});
        const std::array<eng::Vec2, 4> exits{{{-100, 228}, {-100, 340}, {-100, 340}, {-100, 290}}};
        points.push_back(exits[k - 5]);
    }
    return points;
}

Leaf::Leaf(const LeafParams& params)
    : Sprite(params.image),
      _layer(params.layer),
      _iniP(params.iniP),
      _image(params.image),
      _id(params.id),
      _posid(params.posid) {
    setClassName("Cloud");
}

void Leaf::onRender() {
    const std::string dir = "manualcollect/leaf/" + std::to_string(_id) + "/";
    // The butterfly gets no shadow, so `_shadow` stays null for id 9 and has to be tested before
    // use.
    if (_id < 9) {
        _shadow = dv::D::img(dir + "1.png");
        _shadow->to(this, -1).p(cw() / 2, ch() / 2 - 1);
    }
    _grass = dv::D::img(dir + "grass.png");
    _grass->to(this, 1).p(kGrass[static_cast<size_t>(std::clamp(_id, 1, 9)) - 1]);
    bindTouch();
    _type = _id <= 5 ? Fallen : _id <= 8 ? Withered : Butterfly;
    // The scales set here must agree with restScale, to which backToIniP returns a leaf after a
    // touch has enlarged it.
    if (_id == 8) scale(0.8f);
    if (_type == Butterfly) {
        scale(0.8f);
        fakeBreath();
        loadButterLeaf();
    }
}

// Starts from the scale as it stands, so it must follow the scaling in onRender: the butterfly
// swings between 0.8 and 0.824, two seconds a round, until flyOut stops it.
void Leaf::fakeBreath() {
    const float s = getScaleX();
    dv::A::cycle({dv::A::scaleTo(1, s * 1.03f), dv::A::scaleTo(1, s)}).at(this);
}

// As a child of the butterfly the leaf inherits its 0.8, so 1 / 0.8 = 1.25 shows it at full size.
// It stays without touch, and with `_firstLock` set, until dropFromButterfly has landed it.
void Leaf::loadButterLeaf() {
    auto leaf = std::make_shared<Leaf>(
        LeafParams{.layer = _layer, .image = "manualcollect/leaf/6/2.png", .id = 6, .posid = _posid, .iniP = _iniP});
    leaf->to(this, 12).p(35, 40).scale(1 / 0.8f);
    _leaf = leaf;
    leaf->unbindTouch();
}

dv::TouchBegan Leaf::onTouchBegan(float /*x*/, float /*y*/) {
    if (!_layer || _layer->touchLocked() || _firstLock || _touchLock) return false;
    _touchLock = true;
    const float s = getScaleX();
    grow_ = dv::A::scaleTo(0.2f, s * 1.1f).at(this);
    z(20);
    _layer->removeGuide();
    if (_type == Butterfly) {
        // The butterfly isn't dragged: its flight starts with the touch itself, which is then
        // declined.
        clickEvent(p());
        return false;
    }
    dv::soundEffect::play(_id == 8 ? "23721006" : "23721001");
    hideShadow();
    // onTouchMoved puts the leaf's position on the touch, so this anchor makes the finger hold it
    // 80% across and 30% up the picture.
    common::PMethod.changeAnchorP(this, {0.8f, 0.3f});
    return true;
}

dv::TouchMoved Leaf::onTouchMoved(float x, float y) {
    if (auto* parent = getParent()) p(parent->convertToNodeSpace({x, y}));
    dv::Tool::limitRectMove(this);
    return {};
}

void Leaf::onTouchEnded(float x, float y) {
    grow_.stop();
    if (detect({x, y})) clickEvent({x, y});
    else backToIniP();
    if (_layer) _layer->loadGuide();
}

// The touch point decides, in world coordinates, not the leaf's own position. Without a live mask
// the answer is no and the leaf jumps home.
bool Leaf::detect(eng::Vec2 p) const {
    if (!_layer || !eng::alive(_layer->_detectmask)) return false;
    return _layer->_detectmask->getWorldBoundingBox().contains(p);
}

void Leaf::clickEvent(eng::Vec2 /*p*/) {
    setScale(getScaleX());
    switch (_type) {
        case Fallen: judge(); break;
        case Withered: outScreen(); break;
        case Butterfly: flyOut(); break;
    }
}

void Leaf::judge() {
    Main* layer = _layer;
    if (!layer || !eng::alive(layer->_basket)) return;
    // Counted before the jump, not at the landing, so that the fifth leaf closes the touches at
    // once; leafLanded follows when the leaf is down.
    layer->countLeaf(this);
    z(8);
    common::PMethod.resetParent(this, layer->_basket);
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    hideShadow();
    dv::soundEffect::play("23720003");
    const eng::Vec2 slot = kSlots[static_cast<size_t>(_id) - 1];
    // The slot is a place in the layer, but the leaf now hangs under the basket, so the point goes
    // through world space into the basket's own.
    const eng::Vec2 inBasket = layer->_basket->convertToNodeSpace(layer->convertToWorldSpace({slot.x + X(), slot.y}));
    dv::A::line({dv::A::jumpTo(0.3f, inBasket, 150, 1), dv::A::fn([this, layer] {
                     _collected = true;
                     dv::soundEffect::play("23721003");
                     dv::soundEffect::play("23720018");
                     const eng::Vec2 at = layer->convertToNodeSpace(worldpoint());
                     particleAt(layer, "particle/manual/shouji.plist", at, 999, 2);
                     particleAt(layer, "particle/manual/yezi2.plist", at, 999, 2);
                     common::PMethod.feedback(this);
                     dv::A::line({dv::A::scaleTo(0.1f, 1.05f, 0.95f), dv::A::scaleTo(0.1f, 0.95f, 1.1f),
                                  dv::A::scaleTo(0.1f, 1)})
                         .at(layer->_basket);
                     layer->leafLanded();
                 })})
        .at(this);
}

void Leaf::outScreen() {
    Main* layer = _layer;
    if (!layer) return;
    layer->playLeafVoice(_id == 8 ? "237151" : "237150");
    dv::soundEffect::play(_id == 8 ? "23721006" : "23721004");
    dv::A::line({dv::A::moveBy(0.1f, {20, 0}), dv::A::moveBy(0.1f, {-20, 0}), dv::A::moveBy(0.1f, {20, 0}),
                 dv::A::moveBy(0.1f, {-20, 0}), dv::A::fn([this] {
                     // The shake's steps of 20 and -20 cancel out, so px() is again the x at which
                     // the leaf was let go, and it falls from there to y = -200.
                     dv::A::jumpTo(0.5f, {px(), -200}, 200, 1).at(this);
                 })})
        .at(this);
}

// Undoes what the touch changed before jumping; the anchor comes first because the jump brings the
// anchor point to `_iniP`. A leaf 8 grown from 0.8 to 0.88 is back at 0.8. `_touchLock` opens in
// the last step, so the leaf can't be caught in mid-jump.
void Leaf::backToIniP() {
    stopAllActions();
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    if (_layer && getParent() != _layer) common::PMethod.resetParent(this, _layer);
    hideShadow();
    setScale(restScale());
    z(12);
    dv::A::line({dv::A::jumpTo(0.2f, _iniP, 100, 1), dv::A::fn([this] {
                     common::PMethod.feedback(this);
                     showShadow();
                     _touchLock = false;
                 })})
        .at(this);
}

void Leaf::flyOut() {
    Main* layer = _layer;
    if (!layer) return;
    layer->playLeafVoice("237152");
    dv::soundEffect::play("23721008");
    if (auto leaf = _leaf.lock(); leaf && !leaf->isDestroyed()) leaf->dropFromButterfly();
    if (_grass) _grass->setVisible(false);
    // Ends the breathing and the touch's growth. It has to come before the flapping and the
    // flight, which it would stop as well.
    stopAllActions();
    z(20);
    dv::A::cycle({dv::A::file("manualcollect/leaf/9/butterfly", 8, 0.1f)}).at(this);
    flyTrajectory();
}

void Leaf::dropFromButterfly() {
    Main* layer = _layer;
    // Taken while the leaf still hangs on the butterfly. The same point becomes its `_iniP` on
    // landing, so a missed drag brings it back here.
    const eng::Vec2 q = layer->convertToNodeSpace(worldpoint());
    common::PMethod.resetParent(this, layer, 12);
    // Under the layer the butterfly's 0.8 no longer applies, so the 1.25 from loadButterLeaf gives
    // way to 1.
    scale(1);
    hideShadow();
    dv::A::line({dv::A::easing("sinein", dv::A::moveTo(0.3f, {q.x, q.y + 200})), dv::A::fn([this, q] {
                     common::PMethod.playLeafAnim(
                         this, q, false, 200,
                         [this, q] {
                             common::PMethod.changeAnchorP(this, {0.4f, 0.5f});
                             showShadow();
                             _iniP = q;
                             dv::A::line({dv::A::scaleTo(0.2f, 1.1f, 0.95f), dv::A::scaleTo(0.2f, 1),
                                          dv::A::fn([this] {
                                              common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
                                              _firstLock = false;
                                              _landed = true;
                                              bindTouch();
                                          })})
                                 .at(this);
                         },
                         0);
                 })})
        .at(this);
}

std::vector<eng::Vec2> Leaf::getTrajectoryPos() const { return butterflyPath(_posid, getPosition()); }

void Leaf::flyTrajectory() {
    auto points = getTrajectoryPos();
    // Sets the facing before any movement can be measured: paths over the right edge end at w +
    // 100 and flip, those over the left end at -100 and don't.
    flipX(points.back().x > dv::V::w());
    detectDirect();
    dv::A::cardinal(3.0f, std::move(points), 0).at(this);
}

// Thirty times a second x is compared with the last sample: going from 300 to 304 flips the
// picture, going back or keeping the same x unflips it.
void Leaf::detectDirect() {
    _preP = getPosition();
    dv::A::cycle({dv::A::delay(1.0f / 30), dv::A::fn([this] {
                      const float x = px();
                      if (_preP) flipX(x > _preP->x);
                      _preP = getPosition();
                  })})
        .at(this);
}

void Leaf::hideShadow() {
    if (_shadow) _shadow->setVisible(false);
    if (_grass) _grass->setVisible(false);
}

void Leaf::showShadow() {
    if (_shadow) _shadow->setVisible(true);
    if (_grass) _grass->setVisible(true);
}

}  // namespace manualcollect
