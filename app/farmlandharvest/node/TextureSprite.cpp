/*
 * Lays the mat, its spread view and its dried view under one clipping stencil and paints the
 * rake's stamps into them. A stamp lives briefly as a growing sprite, then is drawn into both
 * textures with the same place, size and turn, so the views match when one fades over the other.
 * Drawing into textures keeps the number of nodes from growing with the raking. onRender has to
 * run first, as it creates the textures and the stroke sign that the other methods use.
 */
#include "app/farmlandharvest/node/TextureSprite.h"

#include <string>

#include "app/farmlandharvest/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "framework/Screen.h"

namespace farmlandharvest {

TextureSprite::TextureSprite(Main* main) {
    setClassName("TextureSprite");
    if (main) _main = main->weak();
    setContentSize({dv::V::w(), dv::V::h()});
}

void TextureSprite::onRender() {
    const float w = dv::V::w(), h = dv::V::h();
    setContentSize({w, h});
    auto stencil = dv::D::img("farmlandharvest/riperice.png");
    stencil->p(w / 2, h / 2);
    _clip = eng::ClippingNode::create(stencil);
    // With the threshold at 0 the stencil's transparent pixels clip as well, so the picture's
    // outline counts and not its rectangle.
    _clip->setAlphaThreshold(0);
    _clip->setInverted(false);
    addChild(_clip, 1000);

    _texture = eng::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    _texture->setPosition(w / 2, h / 2);
    _clip->addChild(_texture, 0);
    // The bare mat goes into the spread view only. The dried view stays transparent outside the
    // stamps, so fading it in changes just the raked places.
    drowTexture();
    _textureFinish = eng::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    _textureFinish->setPosition(w / 2, h / 2);
    _textureFinish->setCascadeOpacityEnabled(true);
    _textureFinish->setOpacity(0);
    _clip->addChild(_textureFinish, 0);

    _drawFrame = std::make_shared<dv::Sprite>();
    _drawFrame->to(this, 1001).p(50, 50).rotate(10).hide();
}

void TextureSprite::drowTexture() {
    auto mat = dv::D::img("farmlandharvest/grassmat.png");
    mat->p(dv::V::w() / 2, dv::V::h() / 2);
    _texture->drawNode(*mat);
}

// Adds a stamp, despite the name. Enlarged, it grows from 1.54 to 2.24. The brush number, 2 or 4,
// and the turn are drawn once and copied into the callback, so that the sprite and both painted
// pictures agree 0.2 s later.
void TextureSprite::eraseTexture(eng::Vec2 point, bool enlarge) {
    if (!_clip) return;
    const float k = enlarge ? kEnlarge : 1.0f;
    const float r = static_cast<float>(dv::N::random(-180, 180));
    const std::string b = std::to_string(2 * dv::N::random(1, 2));
    auto stamp = dv::D::img("farmlandharvest/brushlight" + b + ".png");
    stamp->to(_clip.get(), 10).p(point).scale(kStampFrom * k).rotate(r);
    dv::A::line({dv::A::scaleTo(0.2f, kStampTo * k), dv::A::fn([this, point, k, r, b] {
                     auto light = dv::D::img("farmlandharvest/brushlight" + b + ".png");
                     light->p(point).scale(kStampTo * k).rotate(r);
                     _texture->drawNode(*light);
                     auto dried = dv::D::img("farmlandharvest/brush" + b + ".png");
                     dried->p(point).scale(kStampTo * k).rotate(r);
                     _textureFinish->drawNode(*dried);
                 }),
                 dv::A::remove()})
        .at(stamp);
}

void TextureSprite::drawRice() {
    auto heap = dv::D::img("farmlandharvest/grassmatrice/part2/frame_10.png");
    heap->p(dv::V::w() / 2 + 5, dv::V::h() / 2 + 10).scale(0.8f);
    _texture->drawNode(*heap);
}

// The sign follows every call, but its animation is started only when none is running; restarting
// it on each move would keep it in its one-second delay.
void TextureSprite::drawFrame(eng::Vec2 point) {
    _drawFrame->p(point);
    if (_drawFAction && _drawFAction->isRunning()) return;
    _drawFAction = dv::A::line({dv::A::delay(1), dv::A::show(), dv::A::file("farmlandharvest/drawframe/1000", 4, 0.15f),
                                dv::A::hide(), dv::A::fn([this] { _drawFAction.reset(); })})
                       .at(_drawFrame);
}

void TextureSprite::removeFrame() {
    _drawFrame->hide();
    _drawFrame->stopAllActions();
    // A stopped line never reaches its last step, which normally clears the handle, so it is
    // cleared here.
    _drawFAction.reset();
}

}  // namespace farmlandharvest
