/*
 * Carries the pumpkin from its jump onto the board through the slash to the smoke that hides it.
 * Its own touches and the main layer's strokes meet in strokeMoved, which compares the finger's x
 * with _beginp. Once _isbroken is set it stays set, and the lid's flight then brings on the spoon.
 * digSeed and loadSmoke serve the later stages and are called from outside the class.
 */
#include "app/pumpkinhandle/node/Pumpkin.h"

#include <cmath>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinhandle/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace pumpkinhandle {

using namespace dv;
using eng::Vec2;

Pumpkin::Pumpkin(const Params& params)
    : SpriteTouch(params.image), _layer(params.layer), _iniP(params.iniP), _image(params.image) {
    setClassName("Pumpkin");
    auto up = D::img("pumpkinhandle/2.png");
    up->to(this, 10).p(cw() / 2, ch() / 2);
    _up = up;
    _seed = D::img("pumpkinhandle/seed/01.png");
    // The seeds lie at z 1 under the lid at z 10, so they come into view when broken() lifts it.
    _seed->to(this, 1).p(159.4f, 146.1f);
}

void Pumpkin::actionIn(std::function<void()> callback) {
    A::line({A::delay(0.1f), A::fn([] { soundEffect::play("23723001"); }), A::jumpTo(0.2f, _iniP, 10, 1),
             A::fn([this, callback] {
                 if (auto plank = _layer->_plank.lock(); eng::alive(plank)) {
                     // Both movements add up to zero (-5 + 5 points, -1 + 2 - 1 degrees), so the
                     // plank ends where it began.
                     A::union_({A::line({A::moveBy(0.1f, {0, -5}), A::moveBy(0.1f, {0, 5})}),
                                A::line({A::rotateBy(0.05f, -1), A::rotateBy(0.1f, 2), A::rotateBy(0.05f, -1)})})
                         .at(plank);
                 }
                 squash();
                 loadCutLine();
                 // Runs at the landing, without waiting for the 0.5 s squash, so the player can
                 // slash while the pumpkin still wobbles.
                 if (callback) callback();
             })})
        .at(this);
}

void Pumpkin::squash() {
    const float s = getScaleX();
    // Scaling about the bottom edge keeps the pumpkin standing on the board; the last step puts
    // the anchor back in the middle. From a scale of 1 it goes to 1.165 by 0.89, then 0.89 by
    // 1.055, and settles at 1.
    common::PMethod.changeAnchorP(this, {0.5f, 0});
    A::line({A::scaleTo(0.1f, s + 0.165f, s - 0.11f), A::scaleTo(0.1f, s - 0.11f, s + 0.055f), A::scaleTo(0.1f, s),
             A::scaleTo(0.1f, s + 0.11f, s - 0.055f), A::scaleTo(0.1f, s),
             A::fn([this] { common::PMethod.changeAnchorP(this, {0.5f, 0.5f}); })})
        .at(this);
}

void Pumpkin::loadCutLine() {
    // Callers needn't check first: a broken pumpkin gets no line, and a line that is still there
    // isn't doubled.
    if (_isbroken || eng::alive(_cutline.lock())) return;
    auto line = D::img("pumpkinhandle/cutline.png");
    line->to(this, 100).p(cw() / 2, ch() / 2 - 45).opacity(0);
    A::line({A::delay(0.5f), A::cycle({A::fadeTo(0.8f, 255), A::fadeTo(0.8f, 0)})}).at(line);
    _cutline = line;
}

void Pumpkin::removeLine() {
    if (auto line = _cutline.lock()) line->removeFromParent();
    _cutline.reset();
}

TouchBegan Pumpkin::onTouchBegan(float x, float y) {
    // Until the play has started the pumpkin is still jumping in and the trail is shut.
    if (!_layer->_starplay || _islock) return false;
    // Holds off a second finger. onTouchEnded lifts the lock only while the pumpkin is whole, so
    // after the cut it takes no more touches.
    _islock = true;
    _beginp = x;
    _dis = 0;
    removeLine();
    _layer->setTouchInPumpkin(true);
    _layer->streakTo({x, y}, true);
    return true;
}

TouchMoved Pumpkin::onTouchMoved(float x, float y) {
    strokeMoved(x, y);
    return {};
}

void Pumpkin::strokeMoved(float x, float y) {
    _layer->streakTo({x, y}, false);
    // Only the sideways distance from the start counts, in either direction, not the length of the
    // path: from x 300 to 320 and back gives 0 again, while reaching 331 breaks the pumpkin.
    _dis = std::fabs(_beginp - x);
    if (_dis > 30 && !_isbroken) {
        // Set before the call, so further moves of the same stroke can't start the break again.
        _isbroken = true;
        broken();
    }
}

void Pumpkin::onTouchEnded(float, float) {
    if (_dis <= 30 && !_isbroken) {
        loadCutLine();
        _islock = false;
    }
    // Cleared whether or not the pumpkin broke; otherwise the main layer would go on refusing its
    // own strokes.
    _layer->setTouchInPumpkin(false);
}

void Pumpkin::broken() {
    _layer->setStage(Stage::LidOff);
    P::newParticle("particle/pumpkin/qienangua.plist", V::w_2(), 180)->to(_layer, 999);
    removeLine();
    A::line({A::scaleTo(0.2f, 1.05f, 0.9f), A::scaleTo(0.2f, 0.9f, 1.05f), A::scaleTo(0.1f, 1)}).at(this);
    auto up = _up.lock();
    if (!eng::alive(up)) return;
    Main* layer = _layer;
    // The trail closes after 0.3 s, when the lid has risen, and the spoon comes after 0.2 + 0.1 +
    // 0.3 + 0.3 = 0.9 s, when the lid has flown off. The lid is removed last because these steps
    // run on it.
    A::line({A::delay(0.2f), A::fn([] { soundEffect::play("23723002"); }), A::moveBy(0.1f, {0, 60}),
             A::fn([layer] { layer->closeStreak(); }), A::delay(0.3f), A::moveBy(0.3f, {V::w_2() + 200, 0}),
             A::fn([layer] { layer->loadSpoon(); }), A::remove()})
        .at(up);
}

void Pumpkin::digSeed() {
    soundEffect::play("23723004");
    if (_seed) A::file("pumpkinhandle/seed/0", 6, 0.3f).at(_seed);
    // A round lasts 0.4 s and ends at scale 1, so the three rounds take 1.2 s and leave the
    // pumpkin undistorted.
    A::cycle({A::scaleTo(0.15f, 1.05f, 0.95f), A::scaleTo(0.15f, 0.95f, 1.05f), A::scaleTo(0.1f, 1)}, 3).at(this);
}

void Pumpkin::loadSmoke() {
    _layer->setStage(Stage::Smoke);
    Main* layer = _layer;
    auto smoke = D::img("pumpkinhandle/smoke/01.png");
    smoke->to(layer, 1999).p(488.5f + host::settings().X_OFFSET, 231);
    soundEffect::play("23723005");
    layer->stopSpoonVoice();
    soundVoice::play("237227");
    // The spoon's voice was cut off above so that it doesn't run into these two. The second one
    // waits for the length of the first, timed on the layer and not on the pumpkin.
    layer->performWithDelay([] { soundVoice::play("237161"); },
                            static_cast<float>(soundVoice::getVoiceTime("v237227", 2)));
    std::weak_ptr<eng::Node> self = weak();
    // The swap happens 0.2 s in, behind the smoke: the pumpkin is hidden and the cutting layer
    // loaded while the smoke frames still play. The weak handle covers a pumpkin that has already
    // gone; the cutting starts either way.
    A::line({A::union_({A::file("pumpkinhandle/smoke2/0", 14, 0.1f), A::line({A::delay(0.2f), A::fn([self, layer] {
                                                                                   if (auto me = self.lock())
                                                                                       me->setVisible(false);
                                                                                   layer->loadCutLayer();
                                                                               })})}),
             A::remove()})
        .at(smoke);
}

}  // namespace pumpkinhandle
