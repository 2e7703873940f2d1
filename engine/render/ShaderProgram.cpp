/*
 * Keeps a program's two sources and its named uniform values as plain data; no GL call is made
 * here. Setters overwrite map entries, and the renderer reads them back through the accessors when
 * it draws.
 */
#include "engine/render/ShaderProgram.h"

namespace eng {

const char* const ShaderProgram::kDefaultVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_projection * a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Both factors are premultiplied, so the product is too: a texel of alpha 0.5 under a colour of
// alpha 0.5 gives 0.25, with its red, green and blue scaled alike.
const char* const ShaderProgram::kDefaultFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The constructor is private, which std::make_shared cannot reach, hence the plain new.
std::shared_ptr<ShaderProgram> ShaderProgram::create(std::string vertexSource, std::string fragmentSource) {
    return std::shared_ptr<ShaderProgram>(new ShaderProgram(std::move(vertexSource), std::move(fragmentSource)));
}

std::shared_ptr<ShaderProgram> ShaderProgram::createWithFragment(std::string fragmentSource) {
    return create(kDefaultVertex, std::move(fragmentSource));
}

// Replaces the whole entry, so setting a name again may also change its component count; unused
// slots are 0.
void ShaderProgram::setUniform(const std::string& name, float v) { uniforms_[name] = {1, {v, 0, 0, 0}}; }
void ShaderProgram::setUniform(const std::string& name, Vec2 v) { uniforms_[name] = {2, {v.x, v.y, 0, 0}}; }
void ShaderProgram::setUniform(const std::string& name, float x, float y, float z) {
    uniforms_[name] = {3, {x, y, z, 0}};
}
void ShaderProgram::setUniform(const std::string& name, float x, float y, float z, float w) {
    uniforms_[name] = {4, {x, y, z, w}};
}

// The pointer stays valid as other names are added, since map nodes do not move; setting this name
// again changes the value it points to.
const ShaderProgram::Uniform* ShaderProgram::uniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

}  // namespace eng
