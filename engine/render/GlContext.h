#pragma once
// A headless OpenGL ES 2.0 context: surfaceless EGL (Mesa) or, failing that, the default EGL
// display with a small pbuffer. Frames are drawn into an offscreen frame buffer of the given
// size, which stays bound while the context is current.
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

namespace eng {

class GlContext {
public:
    // Null, with one log line saying why, when no context can be made (no EGL, no driver).
    static std::unique_ptr<GlContext> createHeadless(int width, int height);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool makeCurrent();
    [[nodiscard]] RenderTarget& target() { return *target_; }
    [[nodiscard]] int width() const { return target_->width(); }
    [[nodiscard]] int height() const { return target_->height(); }
    // The GL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)").
    [[nodiscard]] const std::string& rendererName() const { return rendererName_; }

private:
    GlContext() = default;
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    void* surface_ = nullptr;  // EGLSurface, only for the pbuffer fallback
    std::unique_ptr<RenderTarget> target_;
    std::string rendererName_;
};

}  // namespace eng
