/*
 * Connects a node to a cached texture: loading by file name fetches the texture and passes it to
 * the other overload, which also sizes the node, and drawing hands both to the renderer with the
 * node's colour, flips and shader.
 */
#include "engine/Sprite.h"

#include "engine/gfx/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

Sprite::Sprite() {
    setClassName("Sprite");
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(file);
    return s;
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    setTexture(TextureCache::get().load(file));
}

void Sprite::setTexture(TexturePtr tex) {
    texture_ = std::move(tex);
    // Clearing the texture with null resets the size to the default Size.
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!texture_) return;
    Color3B c = getColor();
    r.drawSprite({texture_.get(), world, getContentSize(), {c.r, c.g, c.b, opacity}, isFlippedX(), isFlippedY(),
                  getShaderProgram().get()});
}

}  // namespace eng
