/*
 * Drags one glove, with _lock deciding when touches count. enter flies the glove in and unlocks
 * it. A drag then ends in the popup's wearGlove, either as soon as the glove comes within reach or
 * on release, or in a flight back to the rest point that unlocks it again. After wearing, the lock
 * stays set.
 */
#include "app/snowman/node/Glove.h"

#include "app/snowman/node/Glovewindows.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Sound.h"

namespace snowman {

namespace {
constexpr float kRestScale = 0.7f;
constexpr float kHeldScale = 0.8f;
}  // namespace

Glove::Glove(const GloveParams& params)
    : SpriteTouch("snowman/glove/gloveshow.png"),
      _main(params.main),
      _index(params.index),
      _startPoint(params.startPos),
      _enterPos(params.enterPos) {
    setClassName("Glove");
    // The glove's own picture only gives the touch box; its children are what shows.
    opacity(0);
    flipX(_index == 1);
}

void Glove::onRender() {
    const bool mirrored = _index == 1;
    dv::D::img("snowman/glove/glovedown.png")
        ->to(this, 1)
        .p(_index == 2 ? eng::Vec2{135.3f, 12.2f} : eng::Vec2{118.8f, 11.8f})
        .flipX(mirrored);
    dv::D::img("snowman/glove/gloveup.png")->to(this, 2).p(128.4f, 152.3f).flipX(mirrored);
}

void Glove::enter() {
    dv::soundEffect::play("23726016");
    show();
    dv::A::line({dv::A::easing("sineinout", dv::A::moveTo(0.3f, _startPoint)), dv::A::fn([this] {
                     _lock = false;
                     _main->gloveGuide();
                 })})
        .at(this);
}

dv::TouchBegan Glove::onTouchBegan(float x, float y) {
    if (_lock) return false;
    dv::soundEffect::play("23726017");
    _beginTouchPos = {x, y};
    // Both start points are kept so the glove follows the finger's displacement instead of jumping
    // to it: a touch begun at x 300 and now at 280 puts the glove 20 left of its start.
    _beginPos = p();
    _main->dottedTip();
    _main->cancelGloveGuide();
    scale(kHeldScale);
    return true;
}

dv::TouchMoved Glove::onTouchMoved(float x, float y) {
    if (_lock) return dv::SIGN_TOUCH_MOVED_STOP;
    const eng::Vec2 place = _beginPos + (eng::Vec2{x, y} - _beginTouchPos);
    p(place);
    dv::Tool::limitRectMove(this);
    if (_main->isTouchHand(place)) {
        // Locked before wearing, so the release that follows returns at once and wearGlove does
        // not run twice.
        _lock = true;
        _main->wearGlove();
        return dv::SIGN_TOUCH_MOVED_STOP;
    }
    return {};
}

void Glove::onTouchEnded(float, float) {
    if (_lock) return;
    _main->gloveGuide();
    scale(kRestScale);
    // The glove cannot be grabbed again until the flight back has ended.
    _lock = true;
    if (_main->isTouchHand(p())) {
        _main->wearGlove();
        return;
    }
    dv::soundEffect::play("23726018");
    dv::A::line({dv::A::jumpTo(0.3f, _startPoint, 0, 1), dv::A::fn([this] { _lock = false; })}).at(this);
}

}  // namespace snowman
