#include "app/snowman/node/TextureSprite.h"

#include "app/snowman/layer/MainLayer.h"
#include "framework/D.h"
#include "framework/Screen.h"

namespace snowman {

TextureSprite::TextureSprite(Main* main) : _main(main) { setClassName("TextureSprite"); }

void TextureSprite::onRender() {
    const float w = dv::V::w(), h = dv::V::h();
    setContentSize({w, h});
    _texture = eng::RenderTexture::create(static_cast<int>(w) + 1, static_cast<int>(h));
    if (_texture) {
        addChild(_texture, 0);
        _texture->setPosition(w / 2, h / 2);
    }
    drowTexture();
}

void TextureSprite::drowTexture() {
    if (!_texture) return;
    if (!ground_) ground_ = dv::D::img("snowman/bg1.png");
    ground_->scale(1.25f).p(dv::V::w() / 2, dv::V::h() / 2 - 211 + 129);
    _texture->drawNode(*ground_);
}

void TextureSprite::eraseTexture(eng::Vec2 point) {
    if (_texture) {
        if (!brush_) brush_ = dv::D::img("snowman/pan.png");
        brush_->p(point);
        brush_->setScaleX(0.7f);
        _texture->drawNode(*brush_, eng::RenderTexture::kErase);
    }
    _main->snowReduce(point);
}

}  // namespace snowman
