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
};

class NullRenderer : public Renderer {
public:
    void fillRect(const Affine&, Size, Color4B) override {}
    void drawSprite(const SpriteQuad&) override {}
};

}  // namespace eng
