/*
 * Handles dragging a slice from the plate to the heroine's mouth. Picking it up moves it from the
 * plate to the main layer; reaching the mouth zone starts the flight without waiting for release.
 * `_haddetect` separates the two outcomes: once it is set, moves and the release are ignored,
 * otherwise the release sends the slice back.
 */
#include "app/pumpkinoven/node/Cookie.h"

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinoven/layer/MainLayer.h"
#include "app/pumpkinoven/node/Pobo.h"
#include "framework/A.h"
#include "framework/Points.h"
#include "framework/Sound.h"

namespace pumpkinoven {

using namespace dv;

Cookie::Cookie(const Params& params) : SpriteTouch(params.image), _layer(params.layer), _iniP(params.iniP) {
    setClassName("Cloud");
}

TouchBegan Cookie::onTouchBegan(float /*x*/, float /*y*/) {
    // The layer's lock holds all slices until feeding starts; `_isLock` holds this one while
    // dragged, returning or eaten.
    if (_layer->_cookiesLock || _isLock) return false;
    _isLock = true;
    _layer->stopGuide();
    common::PMethod.resetParent(this, _layer, 20);
    // The finger holds the slice near its lower right corner, leaving most of it visible up and to
    // the left.
    common::PMethod.changeNewAnchorP(this, {0.8f, 0.2f});
    A::scaleTo(0.2f, 0.5f).at(this);
    soundEffect::play("23723049");
    return true;
}

TouchMoved Cookie::onTouchMoved(float x, float y) {
    if (_haddetect) return {};
    p(x, y);
    Tool::limitRectMove(this);
    if (detect(x, y)) {
        // Set before the flight, so it starts and counts only once.
        _haddetect = true;
        jumpToMouth();
    }
    return {};
}

void Cookie::onTouchEnded(float /*x*/, float /*y*/) {
    if (!_haddetect) backToIniP();
}

bool Cookie::detect(float x, float y) const {
    auto zone = _layer->_detectmask.lock();
    Pobo* pobo = live(_layer->_pobo);
    if (!zone || !pobo) return false;
    return zone->getBoundingBox().contains(pobo->convertToNodeSpace({x, y}));
}

void Cookie::backToIniP() {
    // `_iniP` is in plate space, so the parent must change before the jump.
    if (Sprite* plate = live(_layer->_plate)) common::PMethod.resetParent(this, plate, 20);
    common::PMethod.changeNewAnchorP(this, {0.5f, 0.5f});
    scale(0.5f);
    A::line({A::jumpTo(0.3f, _iniP, 50, 1), A::fn([this] { common::PMethod.shakeNodeDuang(this); }), A::delay(0.32f),
             A::fn([this] {
                 // Unlocks only after the landing shake, then brings back the guide that the
                 // pick-up stopped.
                 _isLock = false;
                 _layer->openGuide();
             })})
        .at(this);
}

void Cookie::jumpToMouth() {
    Sprite* help = live(_layer->_helpnode);
    const eng::Vec2 to = help ? help->worldpoint() : p();
    // Counts before the flight, so the fourth slice has already ended the feeding when
    // `swallowSoup` runs.
    _layer->cookieEaten();
    A::line({A::jumpTo(0.3f, _layer->convertToNodeSpace(to), 100, 1), A::hide(), A::fn([this] {
                 if (Pobo* pobo = live(_layer->_pobo)) pobo->swallowSoup();
             })})
        .at(this);
}

}  // namespace pumpkinoven
