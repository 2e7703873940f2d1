#pragma once
// An offscreen frame buffer: an RGBA8 colour texture and an 8-bit stencil, so clipping works
// in photos and render textures as it does on screen. Needs a current GL ES 2.0 context.
#include <memory>

#include "engine/render/GlObjects.h"

namespace eng {

class RenderTarget {
public:
    // Null (with one log line) when the size is unusable or the frame buffer is incomplete.
    static std::unique_ptr<RenderTarget> create(int width, int height);

    [[nodiscard]] GLuint framebuffer() const { return fbo_.id(); }
    [[nodiscard]] GLuint colorTexture() const { return color_.id(); }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Forgets its GL names without deleting them (their context is gone).
    void abandon() {
        fbo_.release();
        color_.release();
        stencil_.release();
    }

private:
    RenderTarget() = default;
    gl::Framebuffer fbo_;
    gl::Texture color_;
    gl::Renderbuffer stencil_;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
