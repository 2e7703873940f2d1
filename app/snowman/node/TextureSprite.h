#pragma once
// A snow ground that the rolling ball takes away: a screen-sized render texture painted with
// the snow picture, from which a brush stamp is erased at each step of the ball. Each erase
// also tells the main layer, which shrinks the snow bumps under the stamp.
//
//   auto ground = std::make_shared<TextureSprite>(this);   // this: the main layer
//   ground->to(_viewNode, 0).p(W, 0);
//   ground->eraseTexture({x, y});                           // a point of the ground's frame
#include <memory>

#include "engine/Math.h"
#include "engine/nodes/RenderTexture.h"
#include "framework/Node.h"

namespace snowman {

// Whom the ground tells of each erase.
class GroundOwner {
public:
    virtual void snowReduce(eng::Vec2 point) = 0;

protected:
    ~GroundOwner() = default;
};

class TextureSprite : public dv::SpriteTouch {
public:
    explicit TextureSprite(GroundOwner* main);

    void onRender() override;
    // Paints the whole snow picture over what the texture holds.
    void drowTexture();
    // Erases the brush at the point (the ground's own frame) and shrinks the bumps there.
    void eraseTexture(eng::Vec2 point);

    [[nodiscard]] const std::shared_ptr<eng::RenderTexture>& texture() const { return texture_; }

private:
    GroundOwner* _main;  // the main layer outlives its grounds
    std::shared_ptr<eng::RenderTexture> texture_;
    std::shared_ptr<dv::Sprite> snow_;
    std::shared_ptr<dv::Sprite> brush_;
};

}  // namespace snowman
