#pragma once
// The straw mat that the rake paints: two render textures of the design screen's size inside
// a clipping node whose stencil, riperice.png, bounds the paintable area. Every stamp paints
// freshly spread rice into the spread view `_texture` (shown at once) and dried rice into the
// dried view `_textureFinish`, which stays at opacity 0 until the drying fades it in. A small
// stroke sign follows the rake while it is dragged. Points are in the mat's own coordinates
// (its V.w x V.h content, origin at the lower-left corner).
#include <memory>
#include <optional>

#include "engine/Action.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "framework/Node.h"

namespace farmlandharvest {

class Main;

class TextureSprite : public dv::SpriteTouch {
public:
    // A normal stamp grows from 1.1 to 1.6 and is painted at 1.6; the enlarged one is 1.4 times that.
    static constexpr float kStampFrom = 1.1f, kStampTo = 1.6f, kEnlarge = 1.4f;

    explicit TextureSprite(Main* main);
    void onRender() override;

    void drowTexture();
    void eraseTexture(eng::Vec2 point, bool enlarge = false);
    void drawRice();
    void drawFrame(eng::Vec2 point);
    void removeFrame();

    eng::Node::Weak _main;
    std::shared_ptr<eng::ClippingNode> _clip;
    std::shared_ptr<eng::RenderTexture> _texture;
    std::shared_ptr<eng::RenderTexture> _textureFinish;
    std::shared_ptr<dv::Sprite> _drawFrame;
    std::optional<eng::ActionHandle> _drawFAction;
};

}  // namespace farmlandharvest
