#pragma once
// What the tree walk asks of a renderer. The GL ES renderer implements it; tests that only
// need the walk can use `NullRenderer`.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Texture.h"

namespace eng {

class ShaderProgram;

// Blend factors of a draw. Colours are premultiplied throughout, so the normal blend is
// ONE, ONE_MINUS_SRC_ALPHA; ZERO, ONE_MINUS_SRC_ALPHA erases.
enum class BlendFactor : uint8_t {
    Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
    DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha
};
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
};

struct SpriteQuad {
    const Texture* texture = nullptr;
    Affine world;        // node space to world
    Size size;           // quad size in node space (lower-left at the origin)
    Color4B color;       // tint and opacity (straight)
    bool flipX = false, flipY = false;
    const ShaderProgram* program = nullptr;  // null: the default program
    BlendFunc blend{};
};

// A corner of a triangle strip: world position, picture coordinates ((0, 0) at the picture's
// top-left, (1, 1) at its bottom-right) and straight colour.
struct StripVertex {
    Vec2 position;
    Vec2 uv;
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // A filled rectangle of `size` in the node space given by `world`.
    virtual void fillRect(const Affine& world, Size size, Color4B color) = 0;
    virtual void drawSprite(const SpriteQuad& q) = 0;
    // A convex polygon of the picture, as a triangle fan from the first point. Points are in
    // the node space given by `world`; texture coordinates run from (0, 0) at the picture's
    // lower-left corner to (1, 1) at its upper-right.
    virtual void drawTexturedPolygon(const Texture& /*texture*/, const Affine& /*world*/,
                                     const std::vector<Vec2>& /*points*/, const std::vector<Vec2>& /*uvs*/,
                                     Color4B /*color*/) {}
    // Triangles (0, 1, 2), (1, 2, 3), ... of the picture, or of plain colour when texture is null.
    virtual void drawTriangleStrip(const Texture* /*texture*/, const std::vector<StripVertex>& /*vertices*/,
                                   BlendFunc /*blend*/) {}

    // Clipping, nested as deep as the stencil allows. What is drawn after beginClipStencil
    // only marks the stencil, where its fragments are more opaque than alphaThreshold (1 or
    // more: every fragment marks); what is drawn after beginClipContent shows only inside the
    // mark (outside it when inverted) and inside every enclosing clip; endClip closes the level.
    // False from beginClipStencil: no level left (or no stencil); then call neither of the others.
    virtual bool beginClipStencil(float /*alphaThreshold*/, bool /*inverted*/) { return false; }
    virtual void beginClipContent() {}
    virtual void endClip() {}
};

class NullRenderer : public Renderer {
public:
    void fillRect(const Affine&, Size, Color4B) override {}
    void drawSprite(const SpriteQuad&) override {}
};

}  // namespace eng
