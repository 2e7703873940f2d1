#pragma once
// A picture that nodes are drawn into: a frame buffer of a fixed size in pixels (one pixel
// per design point), shown like a sprite (anchor at its centre, content size its size). It
// keeps what was drawn until it is cleared or drawn over.
//
//   auto rt = eng::RenderTexture::create(1025, 768);
//   rt->drawNode(*ground);                            // paint
//   rt->drawNode(*brush, eng::RenderTexture::kErase); // take away where the brush is opaque
//
// A drawn node is placed in the texture's own space, (0, 0) its lower-left corner, by its
// own position, scale and rotation; its parent's transform plays no part.
//
// Drawing happens at once with the running GL renderer (GlRenderer::current). Without one
// (game logic run without a GL context) begin, clear, drawNode and end do nothing, with one
// log line per texture, and readPixels is empty.
#include <memory>

#include "engine/Node.h"
#include "engine/gfx/Png.h"
#include "engine/render/Renderer.h"

namespace eng {

class GlRenderer;

class RenderTexture : public Node {
public:
    static constexpr BlendFunc kPaint{};
    static constexpr BlendFunc kErase{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};

    // Null, with one log line, for a size of no pixels.
    static std::shared_ptr<RenderTexture> create(int width, int height);
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    [[nodiscard]] int pixelWidth() const { return width_; }
    [[nodiscard]] int pixelHeight() const { return height_; }

    // Later draws go into the texture until end. Pairs nest with other targets.
    void begin();
    void end();
    // Sets every pixel (transparent: {0, 0, 0, 0}). Outside begin/end it begins and ends itself.
    void clear(Color4B color);
    // Draws the node and its subtree with `blend` in place of every draw's own blend function.
    // Outside begin/end it begins and ends itself.
    void drawNode(Node& node, BlendFunc blend = kPaint);
    // Straight RGBA, top row first; empty without GL.
    [[nodiscard]] Image readPixels();

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    struct Gpu;
    // The renderer to draw with and the frame buffer for it (made, or made again for another
    // renderer, on first use); null without GL.
    GlRenderer* ready();
    int width_, height_;
    std::unique_ptr<Gpu> gpu_;
    int depth_ = 0;  // begin calls not yet ended
    bool warned_ = false;
};

}  // namespace eng
