/*
 * Lets the player drag a shovel onto the dotted frame and plays the pat that follows, twice,
 * before the shovel slides off and the side heroine is created. _lock closes the shovel to touches
 * during a pat: enter() opens it first, and Snowdrift::tickShort opens it again after the first
 * pat and raises _index to 2.
 */
#include "app/snowman/node/Shovel.h"

#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/Snowdrift.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace snowman {

Shovel::Shovel(Main* main) : SpriteTouch("snowman/shovel.png"), _main(main) { setClassName("Shovel"); }

void Shovel::onRender() {
    _frameImg = dv::D::img("snowman/frameaction6/frame_1.png");
    _frameImg->to(this, 1).p(161, 127);
}

void Shovel::enter() {
    dv::soundEffect::play("23726001");
    dv::A::line({dv::A::easing("sineinout", dv::A::moveTo(0.5f, {139.6f, 227.3f})), dv::A::fn([this] {
                     _lock = false;
                     _main->createDottedline();
                     _main->shovelGuide();
                 })})
        .at(this);
}

dv::TouchBegan Shovel::onTouchBegan(float x, float y) {
    if (_lock) return false;
    _beginTouchPos = {x, y};
    _beginPos = p();
    _main->cancelShovelGuide();
    scale(1.1f);
    return true;
}

dv::TouchMoved Shovel::onTouchMoved(float x, float y) {
    if (_lock) return {};
    // Dividing by the layer's scale turns finger travel into layer units: 100 at scale 0.5 moves
    // the shovel 200.
    const eng::Vec2 place = _beginPos + (eng::Vec2{x, y} - _beginTouchPos) / _main->_scale;
    p(place);
    dv::Tool::limitRectMove(this);
    if (_main->istouchDottedline(place)) {
        _lock = true;
        _main->hideDottedline();
        tick();
    }
    return {};
}

void Shovel::onTouchEnded(float, float) {
    // A pat has begun under the finger; after the first one, tickShort resets the size and brings
    // the guide back.
    if (_lock) return;
    scale(1);
    _main->shovelGuide();
}

void Shovel::tick() {
    // Copied because tickShort raises _index while this sequence runs; reading the member in the
    // last step would make the shovel leave after the first pat.
    const int n = _index;
    _main->_midSnow->tickShort(n);
    dv::A::line({dv::A::easing("sineinout", dv::A::moveTo(0.3f, {42, 158})), dv::A::fn([this] {
                     opacity(0);
                     dv::soundEffect::play("23726007");
                     // The 11 frames of 0.05 seconds fill the 0.55 second delay that follows.
                     dv::A::image("snowman/frameaction6/frame_", 11, 0.05f).at(_frameImg);
                 }),
                 dv::A::delay(0.55f), dv::A::fn([this] {
                     opacity(255);
                     _frameImg->display("snowman/frameaction6/frame_1.png");
                 }),
                 dv::A::delay(0.5f), dv::A::fn([this, n] {
                     if (n < 2) return;
                     if (auto frame = _main->_dottedline.lock()) {
                         frame->stop();
                         frame->remove();
                     }
                     _main->_dottedline.reset();
                     leave();
                 })})
        .at(this);
}

void Shovel::leave() {
    dv::soundEffect::play("23726002");
    unbindTouch();
    const float x = (dv::V::w() / 2) / _main->_scale + 300;
    dv::A::line({dv::A::easing("sineinout", dv::A::moveTo(0.3f, {x, py()})), dv::A::hide(), dv::A::fn([this] {
                     _lock = true;
                     _main->createSidePanda();
                     remove();
                 })})
        .at(this);
}

}  // namespace snowman
