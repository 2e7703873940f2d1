#include "app/snowman/node/TextureSprite.h"

#include "framework/Screen.h"

namespace snowman {

TextureSprite::TextureSprite(GroundOwner* main) : _main(main) { setClassName("TextureSprite"); }

void TextureSprite::onRender() {
    const float w = dv::V::w(), h = dv::V::h();
    setContentSize({w, h});
    texture_ = eng::RenderTexture::create(static_cast<int>(w) + 1, static_cast<int>(h));
    if (texture_) {
        texture_->setPosition(w / 2, h / 2);
        addChild(texture_, 0);
    }
    // The pictures drawn into the texture are placed in its own frame and never join the tree.
    snow_ = dv::Sprite::create("snowman/bg1.png");
    snow_->scale(1.25f).p(w / 2, h / 2 - 211 + 129);
    brush_ = dv::Sprite::create("snowman/pan.png");
    brush_->scale(0.7f, 1);
    drowTexture();
}

void TextureSprite::drowTexture() {
    if (texture_ && snow_) texture_->drawNode(*snow_, eng::RenderTexture::kPaint);
}

void TextureSprite::eraseTexture(eng::Vec2 point) {
    if (texture_ && brush_) {
        brush_->p(point);
        texture_->drawNode(*brush_, eng::RenderTexture::kErase);
    }
    if (_main) _main->snowReduce(point);
}

}  // namespace snowman
