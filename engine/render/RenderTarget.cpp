/*
 * Builds an offscreen frame buffer in the current context from a linear-filtered colour texture
 * and a stencil buffer. It tries a plain 8-bit stencil first and a packed depth-stencil second,
 * and the status of the last attempt decides between the finished target and null. The caller's
 * bindings are saved before the first bind and put back on both outcomes.
 */
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2ext.h>

#include <string>

#include "engine/Log.h"

namespace eng {

std::unique_ptr<RenderTarget> RenderTarget::create(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // maxSize starts at 0, so a query that writes nothing makes every size unusable. This return
    // comes before any bind, so there is nothing to restore.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        logLine("render target: unusable size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->width_ = width;
    t->height_ = height;

    // A target may be made while another one is being drawn, so its bindings must survive this
    // function.
    GLint prevFbo = 0, prevTex = 0, prevRb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTex);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &prevRb);

    t->color_ = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, t->color_.id());
    // Null pixels only reserve storage: the contents are undefined until the target is cleared or
    // drawn over.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // ES 2.0 samples a texture whose sides are not powers of two only with clamped edges and a
    // filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    t->fbo_ = gl::makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color_.id(), 0);

    // A stencil-only buffer is core ES 2.0; some drivers only complete with packed depth-stencil.
    t->stencil_ = gl::makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, t->stencil_.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->stencil_.id());
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The same renderbuffer is detached, given packed storage and attached at both points,
        // depth and stencil.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->stencil_.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->stencil_.id());
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(prevTex));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(prevRb));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logLine("render target: frame buffer incomplete (status " + std::to_string(status) + ")");
        return nullptr;
    }
    return t;
}

}  // namespace eng
