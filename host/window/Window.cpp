#include "host/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Director.h"
#include "engine/render/GlRenderer.h"
#include "framework/Native.h"
#include "host/FrontEnd.h"
#include "host/TouchInput.h"

namespace host {

namespace {

constexpr double kLongestStep = 1.0 / 20;
constexpr int kSmallestWindowWidth = 240, kSmallestWindowHeight = 160;

// Owns SDL, the window and its context; the order of the members is the order of teardown.
struct Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

int cannotOpen(const char* what) {
    std::fprintf(stderr,
                 "autumnwinter: --window: %s (%s)\n"
                 "Without a display, run without --window for the headless front end.\n",
                 what, SDL_GetError());
    return 2;
}

// SDL's list of the touch-screen fingers that are down now.
class SdlFingers : public PlatformFingers {
public:
    [[nodiscard]] std::vector<FingerKey> fingersDown() const override {
        std::vector<FingerKey> out;
        for (int d = 0; d < SDL_GetNumTouchDevices(); ++d) {
            SDL_TouchID touch = SDL_GetTouchDevice(d);
            if (touch == 0 || touch == SDL_MOUSE_TOUCHID) continue;
            for (int i = 0; i < SDL_GetNumTouchFingers(touch); ++i)
                if (const SDL_Finger* f = SDL_GetTouchFinger(touch, i)) out.push_back({touch, f->id});
        }
        return out;
    }
};

// The advert banner of the native side, shown as a strip along the bottom while it is on.
void drawAdvertBanner(eng::Renderer& r) {
    if (!dv::NV::isAdShown()) return;
    eng::Size v = eng::Director::get().getVisibleSize();
    r.fillRect(eng::Affine{}, {v.width, 90}, {40, 40, 40, 220});
}

class WindowLoop {
public:
    explicit WindowLoop(SDL_Window* w) : window_(w) {}

    // False once the window should close.
    bool handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    eng::Director::get().backKey();
                else if (e.key.keysym.sym == SDLK_F11)
                    toggleFullscreen();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input_.mouseDown(fromWindow(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input_.mouseMoved(fromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input_.mouseUp(fromWindow(e.button.x, e.button.y));
                break;
            case SDL_WINDOWEVENT:
                // Presses and fingers whose release the window will never see are cancelled.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.focusLost();
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: finger(e.tfinger, e.type); break;
            default: break;
        }
        return true;
    }
    // After the frame's events, before the step: the touches go to the dispatcher, and the
    // fingers SDL no longer lists give up what they held.
    void frame() { input_.frame(); }

private:
    void toggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            std::fprintf(stderr, "autumnwinter: cannot %s full screen (%s)\n", full ? "leave" : "go", SDL_GetError());
    }
    // Window coordinates (mouse; fingers scaled up from 0..1) through the picture's letterbox.
    eng::Vec2 fromWindow(float x, float y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return windowToDesign(x, y, static_cast<float>(w), static_cast<float>(h), eng::Director::get().getVisibleSize());
    }
    eng::Vec2 fromWindow(int x, int y) const { return fromWindow(static_cast<float>(x), static_cast<float>(y)); }
    void finger(const SDL_TouchFingerEvent& f, Uint32 type) {
        // Touches SDL makes up from the mouse already came as finger 1.
        if (f.touchId == SDL_MOUSE_TOUCHID) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        eng::Vec2 p = fromWindow(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
        const FingerKey key{f.touchId, f.fingerId};
        if (type == SDL_FINGERDOWN)
            input_.fingerDown(key, p);
        else if (type == SDL_FINGERMOTION)
            input_.fingerMoved(key, p);
        else
            input_.fingerUp(key, p);
    }

    SDL_Window* window_;
    SdlFingers platform_;
    TouchInput input_{platform_};
};

}  // namespace

int runWindow(const Options& o, const StartupSteps& steps) {
    Sdl sdl;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return cannotOpen("cannot start SDL video");
    // Without a display SDL falls back to drivers that show nothing; use them only when asked
    // for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_SetError("no display; SDL could only offer its \"%s\" driver", driver);
        return cannotOpen("cannot open a window");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // clipping nodes draw through the stencil
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl.window = SDL_CreateWindow("autumn and winter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!sdl.window) return cannotOpen("cannot open a window");
    SDL_SetWindowMinimumSize(sdl.window, kSmallestWindowWidth, kSmallestWindowHeight);
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (!sdl.context) return cannotOpen("cannot make a GL ES 2.0 context");
    SDL_GL_MakeCurrent(sdl.window, sdl.context);
    SDL_GL_SetSwapInterval(1);

    SDL_PumpEvents();  // a full-screen window takes its size from the first events
    int pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(sdl.window, &pw, &ph);
    auto renderer = eng::GlRenderer::create();
    if (!renderer) return cannotOpen("the renderer could not start");
    // The design is fitted to the window's size at start; later sizes letterbox that picture.
    auto fitTarget = [&] {
        SDL_GL_GetDrawableSize(sdl.window, &pw, &ph);
        renderer->setTarget(0, pw, ph);
        PixelRect r = letterbox(pw, ph, eng::Director::get().getVisibleSize());
        renderer->setViewport(r.x, ph - r.y - r.height, r.width, r.height);  // GL counts rows from the bottom
    };
    renderer->setTarget(0, pw, ph);

    // Where the swap does not wait for the display (no vsync, a virtual screen), the loop
    // waits out the rest of a refresh itself.
    int refresh = 60;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdl.window), &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    const double period = 1.0 / refresh;

    int code = 0;
    if (startGame(o, steps, pw, ph)) {
        auto& d = eng::Director::get();
        WindowLoop loop(sdl.window);
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 last = start;
        for (bool open = true; open;) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event e;
            while (open && SDL_PollEvent(&e)) open = loop.handle(e);
            loop.frame();
            const Uint64 now = SDL_GetPerformanceCounter();
            double dt = std::clamp((now - last) / freq, 0.0, kLongestStep);
            last = now;
            d.step(static_cast<float>(dt));
            if (quitRequested()) open = false;
            fitTarget();
            renderer->beginFrame();
            eng::Director::get().render(*renderer);
            drawAdvertBanner(*renderer);
            renderer->endFrame();
            SDL_GL_SwapWindow(sdl.window);
            if (o.quitAfter && (SDL_GetPerformanceCounter() - start) / freq >= *o.quitAfter) open = false;
            double spent = (SDL_GetPerformanceCounter() - frameStart) / freq;
            if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
        }
    } else {
        std::fprintf(stderr, "autumnwinter: start-up failed\n");
        code = 1;
    }

    // The scene and what it made on the GPU go while the context is still current.
    eng::Director::shutdown();
    renderer.reset();
    int errors = errorExitCode();
    return errors ? errors : code;
}

// The program links this file only when SDL2 is there; it fills the window slot at load time.
[[maybe_unused]] const bool kWindowRegistered = (setWindowFrontEnd(&runWindow), true);

}  // namespace host
