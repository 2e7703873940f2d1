/*
 * Makes an OpenGL ES 2.0 context without a window and gives it an offscreen render target.
 * createHeadless tries a surfaceless display first, then the default display with a pbuffer, and
 * gathers the reasons for failure in one text for the log. A context is stored in the object only
 * once it has been made current, so a null context_ means that no attempt has worked yet.
 * makeCurrent and the destructor rely on the same rule.
 */
#include "engine/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/Log.h"

namespace eng {

namespace {

// Matches whole words in a space-separated list, so a name that is only the start of a longer
// extension name does not count. A null list, which eglQueryString returns on failure, holds
// nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// eglGetError describes the latest EGL call on this thread and resets the code, so this has to run
// before any other EGL call, clean-up included.
std::string eglErrorText() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%04x", static_cast<unsigned>(eglGetError()));
    return buf;
}

EGLDisplay surfacelessDisplay() {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // These are client extensions, asked for without a display. Both are needed: one supplies the
    // entry point, the other the platform value passed to it.
    if (!hasExtension(client, "EGL_MESA_platform_surfaceless") || !hasExtension(client, "EGL_EXT_platform_base"))
        return EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// A display is initialised once and kept for the process: displays are shared per platform, so
// terminating one would pull it from under other contexts, and terminating unloads the driver
// while it still holds allocations, which the leak checker then reports.
bool initialize(EGLDisplay d) {
    if (d == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    return eglInitialize(d, &major, &minor) == EGL_TRUE;
}

EGLConfig chooseConfig(EGLDisplay d, EGLint surfaceType) {
    // The surface type is a bit mask, so 0 accepts any config. Leaving the attribute out would ask
    // for window support, its default, which a surfaceless driver may not offer.
    const EGLint attrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, surfaceType,
                            EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                            EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(d, attrs, &config, 1, &count) || count < 1) return nullptr;
    return config;
}

EGLContext makeContext(EGLDisplay d, EGLConfig config) {
    const EGLint attrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    return eglCreateContext(d, config, EGL_NO_CONTEXT, attrs);
}

}  // namespace

// On success the new context is current on the calling thread, with the offscreen frame buffer
// bound and the viewport covering it.
std::unique_ptr<GlContext> GlContext::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        logLine("gl: no context for an empty frame");
        return nullptr;
    }
    std::unique_ptr<GlContext> c(new GlContext());
    std::string why;

    // Surfaceless first: no window system, no pbuffer, drawing only into frame buffers.
    EGLDisplay d = surfacelessDisplay();
    if (initialize(d)) {
        eglBindAPI(EGL_OPENGL_ES_API);
        const char* ext = eglQueryString(d, EGL_EXTENSIONS);
        // Without this extension a context cannot be made current with no surface, so a null
        // config leads straight to the fallback.
        EGLConfig config = hasExtension(ext, "EGL_KHR_surfaceless_context") ? chooseConfig(d, 0) : nullptr;
        EGLContext ctx = config ? makeContext(d, config) : EGL_NO_CONTEXT;
        if (ctx != EGL_NO_CONTEXT && eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
            c->display_ = d;
            c->context_ = ctx;
        } else {
            // The error is read before the context is destroyed, since that call would replace the
            // code.
            why = "surfaceless context failed (" + eglErrorText() + ")";
            if (ctx != EGL_NO_CONTEXT) eglDestroyContext(d, ctx);
        }
    } else {
        why = "no surfaceless display";
    }

    if (!c->context_) {
        EGLDisplay dd = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (initialize(dd)) {
            eglBindAPI(EGL_OPENGL_ES_API);
            EGLConfig config = chooseConfig(dd, EGL_PBUFFER_BIT);
            EGLContext ctx = config ? makeContext(dd, config) : EGL_NO_CONTEXT;
            // The pbuffer only gives the context something to be current on. Frames go to target_,
            // so 16 by 16 is enough for a frame of any size.
            const EGLint pbAttrs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
            EGLSurface s = ctx != EGL_NO_CONTEXT ? eglCreatePbufferSurface(dd, config, pbAttrs) : EGL_NO_SURFACE;
            if (s != EGL_NO_SURFACE && eglMakeCurrent(dd, s, s, ctx)) {
                c->display_ = dd;
                c->context_ = ctx;
                c->surface_ = s;
            } else {
                why += "; default display failed (" + eglErrorText() + ")";
                if (s != EGL_NO_SURFACE) eglDestroySurface(dd, s);
                if (ctx != EGL_NO_CONTEXT) eglDestroyContext(dd, ctx);
            }
        } else {
            why += "; no default display";
        }
    }

    if (!c->context_) {
        logLine("gl: no headless OpenGL ES 2.0 context: " + why);
        return nullptr;
    }
    if (const auto* name = glGetString(GL_RENDERER)) c->rendererName_ = reinterpret_cast<const char*>(name);
    // The target makes GL objects, so this must wait until a context is current.
    c->target_ = RenderTarget::create(width, height);
    if (!c->target_) return nullptr;  // the target said why; the destructor releases the context
    glBindFramebuffer(GL_FRAMEBUFFER, c->target_->framebuffer());
    glViewport(0, 0, width, height);
    return c;
}

// Returns false when EGL refuses the switch. A surfaceless context passes no surface for both draw
// and read.
bool GlContext::makeCurrent() {
    if (!context_) return false;
    auto s = static_cast<EGLSurface>(surface_ ? surface_ : EGL_NO_SURFACE);
    if (!eglMakeCurrent(display_, s, s, static_cast<EGLContext>(context_))) return false;
    if (target_) glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer());
    return true;
}

GlContext::~GlContext() {
    if (!context_) return;
    // The frame buffer is deleted while its context is still current.
    if (target_ && makeCurrent()) target_.reset();
    target_.reset();
    auto d = static_cast<EGLDisplay>(display_);
    // EGL puts off destroying a context that is still current, so it is unbound first, and only if
    // it is ours: another current context stays as it is.
    if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(d, static_cast<EGLSurface>(surface_));
    eglDestroyContext(d, static_cast<EGLContext>(context_));
}

}  // namespace eng
