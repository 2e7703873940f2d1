// What clipping nodes, render textures, progress bars and motion streaks need of the GL
// renderer: stencil levels, triangle strips, frame-buffer textures and a blend override.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

namespace {

// A stencil fragment counts only where it is more opaque than the threshold.
const char* const kAlphaTestFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";

constexpr size_t kMaxClipLevels = 8;

}  // namespace

bool GlRenderer::activate(const std::weak_ptr<void>& lifetime) {
    auto owner = lifetime.lock();
    if (!owner) return false;
    static_cast<const Owner*>(owner.get())->activate();
    return true;
}

void GlRenderer::setBlendOverride(std::optional<BlendFunc> blend) {
    flush();
    blendOverride_ = blend;
}

void GlRenderer::applyClipState(const Frame& f) {
    if (f.clips.empty()) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        stencilProgram_ = nullptr;
        return;
    }
    const ClipLevel& c = f.clips.back();
    GLuint bit = 1u << (f.clips.size() - 1);
    glEnable(GL_STENCIL_TEST);
    if (!c.content) {
        // Every stencil fragment that survives the alpha test writes this level's bit: 1 for
        // a plain clip, 0 for an inverted one (whose bit starts at 1 everywhere). No colour.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(bit);
        glStencilFunc(GL_NEVER, c.inverted ? 0 : bit, bit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        if (!alphaTest_) alphaTest_ = ShaderProgram::createWithFragment(kAlphaTestFragment);
        alphaTest_->setUniform("u_alphaThreshold", c.alphaThreshold >= 1 ? -1.0f : c.alphaThreshold);
        stencilProgram_ = alphaTest_.get();
    } else {
        // Content shows where this level's bit and every enclosing level's bit are set.
        GLuint mask = (bit << 1) - 1;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        stencilProgram_ = nullptr;
    }
}

bool GlRenderer::beginClipStencil(float alphaThreshold, bool inverted) {
    flush();
    Frame& f = frames_.back();
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    size_t levels = std::min(kMaxClipLevels, static_cast<size_t>(std::max(bits, 0)));
    if (f.clips.size() >= levels) {
        if (!clipWarned_) logLine("renderer: no stencil level left, clipping skipped (" + std::to_string(bits) + " stencil bits)");
        clipWarned_ = true;
        return false;
    }
    GLuint bit = 1u << f.clips.size();
    // Only this level's bit is cleared: the enclosing levels keep theirs.
    glStencilMask(bit);
    glClearStencil(inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    f.clips.push_back({alphaThreshold, inverted, false});
    applyClipState(f);
    return true;
}

void GlRenderer::beginClipContent() {
    flush();
    Frame& f = frames_.back();
    if (f.clips.empty() || f.clips.back().content) {
        logLine("renderer: beginClipContent without beginClipStencil");
        return;
    }
    f.clips.back().content = true;
    applyClipState(f);
}

void GlRenderer::endClip() {
    flush();
    Frame& f = frames_.back();
    if (f.clips.empty()) {
        logLine("renderer: endClip without beginClipStencil");
        return;
    }
    f.clips.pop_back();
    applyClipState(f);
}

void GlRenderer::drawTriangleStrip(const Texture* texture, const std::vector<StripVertex>& v, BlendFunc blend) {
    if (v.size() < 3) return;
    GLuint tex = texture ? textureFor(*texture) : white_.id();
    if (!tex) return;
    ProgramGl* program = defaultProgram_.get();
    const ShaderProgram* custom = nullptr;
    applyOverrides(program, custom, blend);
    auto vertex = [](const StripVertex& s) {
        float a = s.color.a / 255.0f;
        auto pm = [a](uint8_t c) { return static_cast<uint8_t>(std::lround(c * a)); };
        return Vertex{s.position.x, s.position.y, s.uv.x, s.uv.y, pm(s.color.r), pm(s.color.g), pm(s.color.b), s.color.a};
    };
    // Two strip triangles (i, i+1, i+2), (i+1, i+2, i+3) are one batched quad, whose index
    // pattern is (0, 1, 2), (2, 1, 3); an odd last triangle gets a repeated corner.
    for (size_t i = 0; i + 2 < v.size(); i += 2) {
        useBatch(tex, program, custom, blend);
        vertices_.push_back(vertex(v[i]));
        vertices_.push_back(vertex(v[i + 1]));
        vertices_.push_back(vertex(v[i + 2]));
        vertices_.push_back(vertex(v[i + 3 < v.size() ? i + 3 : i + 2]));
    }
}

void GlRenderer::drawGlTexture(GLuint texture, const SpriteQuad& q) {
    if (!texture) return;
    ProgramGl* program = programFor(q.program);
    const ShaderProgram* custom = program == defaultProgram_.get() ? nullptr : q.program;
    // The quad's v runs from 1 at its bottom; a frame buffer's first row is its bottom.
    addQuad(texture, program, custom, q.blend, q.world, q.size, q.color, q.flipX, !q.flipY);
}

}  // namespace eng
