#pragma once
// A snow ground of one screen: the ground picture drawn into a render texture, so that the
// rolling ball can erase a track in it.
#include <memory>

#include "engine/nodes/RenderTexture.h"
#include "framework/Node.h"

namespace snowman {

class Main;

class TextureSprite : public dv::SpriteTouch {
public:
    explicit TextureSprite(Main* main);
    void onRender() override;

    // Draws the whole ground into the texture, over what it holds.
    void drowTexture();
    // Takes the ground away under a brush stamp at `point` (texture frame) and lets the main
    // layer shrink the bumps there.
    void eraseTexture(eng::Vec2 point);

    Main* _main;
    std::shared_ptr<eng::RenderTexture> _texture;

private:
    std::shared_ptr<dv::Sprite> ground_;
    std::shared_ptr<dv::Sprite> brush_;
};

}  // namespace snowman
