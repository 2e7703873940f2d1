/*
 * Moves the spoon through drag, scoop and exit. Two flags carry the state: `_isLock` refuses new
 * touches, and `_hasdig`, once set, makes moves and releases do nothing because the action chain
 * now drives the sprite. Both move and release go through detect(), which hands over to dig(),
 * then digOver(), each started by the last step of the one before. actionIn() has to run first,
 * since the lock starts closed.
 */
#include "app/pumpkinhandle/node/Spoon.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinhandle/layer/MainLayer.h"
#include "app/pumpkinhandle/node/Pumpkin.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace pumpkinhandle {

using namespace dv;
using eng::Vec2;

namespace {
// Where the grip goes for each scoop, without X_OFFSET; the seeds fly from 110 left, 120 below.
constexpr std::array<Vec2, 3> kScoops{{{585, 378}, {575, 341}, {552, 345}}};
constexpr Vec2 kSeedsFrom{-110, -120};
}  // namespace

Spoon::Spoon(const Params& params)
    : SpriteTouch(params.image), _layer(params.layer), _iniP(params.iniP), _image(params.image) {
    setClassName("Spoon");
    _node = D::img("common/helpnode.png");
    // Hidden but still a child, so it follows the spoon's position, scale and rotation and marks
    // the tip for the hit test.
    _node->to(this, 0).p(30, ch() / 2).hide();
}

void Spoon::actionIn() {
    soundEffect::play("23722011");
    // The lock opens only in the last step, so a touch during the slide-in is refused.
    A::line({A::easing("backout", A::moveTo(0.5f, _iniP)), A::fn([this] {
                 _isLock = false;
                 common::PMethod.openGuide(this);
                 _layer->setSpoonVoice(soundVoice::play("237160"));
             })})
        .at(this);
}

Vec2 Spoon::tipPoint() const { return _node ? _node->convertToWorldSpace({_node->cw() / 2, _node->ch() / 2}) : Vec2{}; }

TouchBegan Spoon::onTouchBegan(float, float) {
    // Closed here and opened again only when backToIniP() lands; a second touch meanwhile is
    // refused.
    if (_isLock) return false;
    _isLock = true;
    _pressScale = A::scaleTo(0.2f, 1.1f).at(this);
    common::PMethod.stopGuide(this);
    soundEffect::play("23723003");
    return true;
}

TouchMoved Spoon::onTouchMoved(float x, float y) {
    if (_hasdig) return {};
    // The touch comes in world points, while the position is in the parent's.
    if (eng::Node* parent = getParent()) setPosition(parent->convertToNodeSpace({x, y}));
    Tool::limitRectMove(this);
    detect();
    return {};
}

void Spoon::onTouchEnded(float, float) {
    // Once the scoop has started it owns the spoon.
    if (_hasdig) return;
    // Stopped before the scale is reset, or the running action would go on growing the spoon
    // towards 1.1.
    if (_pressScale) _pressScale->stop();
    setScale(1);
    // A release with the tip already over the pumpkin (a tap, or a drop without a move over
    // it) starts the scoop too; otherwise the spoon would stay locked for good.
    if (!detect()) backToIniP();
}

bool Spoon::detect() {
    if (_hasdig) return false;
    auto pumpkin = _layer->_pumpkin.lock();
    if (!eng::alive(pumpkin) || !pumpkin->getWorldBoundingBox().contains(tipPoint())) return false;
    // Set before dig(), so the scoop starts once however many moves follow.
    _hasdig = true;
    dig();
    return true;
}

void Spoon::dig() {
    _layer->setStage(Stage::Scooping);
    common::PMethod.stopGuide(this);
    if (_pressScale) _pressScale->stop();
    setScale(1);
    const float X = host::settings().X_OFFSET;
    A::Steps scoops;
    // For the first point the grip goes to (585 + X, 378) and the seeds burst at (475 + X, 258).
    // The particles are put on the layer, so they don't travel with the spoon.
    for (Vec2 point : kScoops) {
        const Vec2 at = point + Vec2{X, 0};
        Main* layer = _layer;
        scoops.push_back(A::union_({A::file("pumpkinhandle/spoon/0", 11, 0.04f),
                                    A::line({A::moveTo(0.44f, at), A::fn([layer, at] {
                                                 const Vec2 p = at + kSeedsFrom;
                                                 P::newParticle("particle/pumpkin/quguanang.plist", p.x, p.y)
                                                     ->to(layer, 999);
                                             })})}));
    }
    scoops.push_back(A::fn([this] { digOver(); }));
    // The approach already ends on the first point, so the first scoop plays its frames on the
    // spot.
    A::line({A::moveTo(0.3f, kScoops[0] + Vec2{X, 0}), A::fn([this, scoops] {
                 if (auto pumpkin = _layer->_pumpkin.lock(); eng::alive(pumpkin)) pumpkin->digSeed();
                 A::line(scoops).at(this);
             })})
        .at(this);
}

void Spoon::digOver() {
    // Rotation turns about the anchor, so it is changed before the tilt.
    common::PMethod.changeNewAnchorP(this, {0.3f, 0.5f});
    Main* layer = _layer;
    // Removal comes last because the chain runs on the spoon itself; the smoke step holds the
    // layer, not the spoon.
    A::line({A::union_({A::rotateBy(0.3f, 100), A::moveBy(0.3f, {20, 0})}), A::delay(0.3f),
             A::fn([] { soundEffect::play("23722012"); }), A::moveBy(0.3f, {V::w(), 0}), A::fn([layer] {
                 if (auto pumpkin = layer->_pumpkin.lock(); eng::alive(pumpkin)) pumpkin->loadSmoke();
             }),
             A::remove()})
        .at(this);
}

void Spoon::backToIniP() {
    A::line({A::jumpTo(0.2f, _iniP, 30, 1), A::fn([this] {
                 _isLock = false;
                 common::PMethod.openGuide(this);
             })})
        .at(this);
}

}  // namespace pumpkinhandle
