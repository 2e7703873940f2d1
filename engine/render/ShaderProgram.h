#pragma once
// A GLSL ES 1.00 program a node can carry, with named float uniforms kept on the object and
// applied whenever the program draws. Game code builds and drives it without a GL context; the
// renderer compiles it on first use. A program that fails to compile or link is one log line,
// and its nodes draw with the default program.
//
// What the renderer gives every program:
//   attribute vec4 a_position;   world (design) position, z 0, w 1
//   attribute vec2 a_texCoord;   (0, 0) at the picture's top-left, (1, 1) at its bottom-right
//   attribute vec4 a_color;      the node's tint and opacity, premultiplied, 0 to 1
//   uniform mat4 u_projection;   design space to clip space
//   uniform sampler2D u_texture; the picture, premultiplied alpha
// The fragment stage writes premultiplied colour (blending is ONE, ONE_MINUS_SRC_ALPHA).
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Texture.h"

namespace eng {

class ShaderProgram {
public:
    // The default stages: position through the projection; picture times colour.
    static const char* const kDefaultVertex;
    static const char* const kDefaultFragment;

    static std::shared_ptr<ShaderProgram> create(std::string vertexSource, std::string fragmentSource);
    // With the default vertex stage, which passes v_texCoord and v_color on.
    static std::shared_ptr<ShaderProgram> createWithFragment(std::string fragmentSource);

    struct Uniform {
        int components = 1;  // 1 to 4: float, vec2, vec3, vec4
        std::array<float, 4> value{};
    };
    void setUniform(const std::string& name, float v);
    void setUniform(const std::string& name, Vec2 v);
    void setUniform(const std::string& name, float x, float y, float z);
    void setUniform(const std::string& name, float x, float y, float z, float w);
    void setUniform(const std::string& name, Color4F c) { setUniform(name, c.r, c.g, c.b, c.a); }
    // Null when never set.
    [[nodiscard]] const Uniform* uniform(const std::string& name) const;
    [[nodiscard]] const std::map<std::string, Uniform>& uniforms() const { return uniforms_; }

    [[nodiscard]] const std::string& vertexSource() const { return vertex_; }
    [[nodiscard]] const std::string& fragmentSource() const { return fragment_; }
    // True once a renderer found that the program does not compile or link.
    [[nodiscard]] bool failed() const { return failed_; }

private:
    friend class GlRenderer;
    ShaderProgram(std::string v, std::string f) : vertex_(std::move(v)), fragment_(std::move(f)) {}
    std::string vertex_, fragment_;
    std::map<std::string, Uniform> uniforms_;
    mutable bool failed_ = false;
    mutable std::shared_ptr<GpuResource> gpu_;
};

using ShaderProgramPtr = std::shared_ptr<ShaderProgram>;

}  // namespace eng
