/*
 * Runs the game without a window, in simulated time. Each pass feeds the replay events that are
 * due, steps the director and, on chosen steps, renders and saves a frame. A GL context is made
 * only when a frames folder is given; without one the game still steps but draws nothing. The exit
 * code is settled last, from the error count, the start-up result and the frame writes.
 */
#include "host/headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Director.h"
#include "engine/render/Headless.h"
#include "host/FrontEnd.h"

namespace host {

namespace fs = std::filesystem;

namespace {
constexpr float kStep = 1.0f / 60;

// Zero padding to five digits makes the names sort in step order up to step 99999.
std::string frameName(int step) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", step);
    return name;
}
}  // namespace

HeadlessResult runHeadless(const Options& o, const StartupSteps& steps) {
    HeadlessResult result;
    fs::path dir;
    std::unique_ptr<eng::Headless> gl;
    if (!o.framesDir.empty()) {
        std::error_code ec;
        dir = fs::absolute(o.framesDir, ec);
        fs::create_directories(dir, ec);
        // Judged by the folder being there afterwards, so one that already existed is fine.
        // Returning here is early enough that no game needs shutting down.
        if (!fs::is_directory(dir)) {
            std::fprintf(stderr, "autumnwinter: --frames: cannot make the folder \"%s\"%s%s\n", o.framesDir.c_str(),
                         ec ? ": " : "", ec ? ec.message().c_str() : "");
            result.exitCode = 2;
            return result;
        }
        // Made before the game starts: scenes may build frame buffers as they are made.
        gl = eng::Headless::create(o.width, o.height);
    }

    bool started = startGame(o, steps, o.width, o.height);
    auto& d = eng::Director::get();
    // A missing context does not stop the run: the game is still played through, and the failure
    // shows in the exit code.
    bool framesFailed = !o.framesDir.empty() && !gl;
    if (started) {
        ReplayPlayer player(o.replay);
        // Rounded to the nearest step: 2 s gives 120 steps, 0.99 s gives 59.
        int total = static_cast<int>(std::llround(o.seconds * 60));
        for (int i = 1; i <= total; ++i) {
            // Events are fed at the time the step begins, so one at 0 s precedes step 1 and one at
            // 0.5 s precedes step 31.
            player.feed((i - 1) / 60.0);
            d.step(kStep);
            // Asked to close (the back key in "select"): this step is the last.
            if (quitRequested()) {
                result.quit = true;
                // Lowering the total instead of breaking out lets this step still write its frame.
                total = i;
            }
            // Counted from step 1: with every = 30, a run of 120 steps saves steps 30, 60, 90 and
            // 120.
            if (!gl || i % o.every != 0) continue;
            gl->renderer->renderFrame();
            std::string path = (dir / frameName(i)).string();
            if (gl->renderer->saveFrame(path)) result.frames.push_back(path);
            else framesFailed = true;
        }
        result.steps = total;
        eng::Scene* shown = d.getRunningScene();
        result.scene = shown ? shown->getName() : "";
        std::printf("ran %d steps (%g s of simulated time); scene \"%s\"\n", total, total / 60.0, result.scene.c_str());
        if (result.quit) std::printf("closed by the back key in \"select\"\n");
    } else {
        std::fprintf(stderr, "autumnwinter: start-up failed\n");
    }

    if (!o.framesDir.empty()) {
        if (!gl) {
            std::fprintf(stderr, "frames: no GL ES 2.0 context could be made, so no frames could be written to %s\n",
                         dir.string().c_str());
        } else if (result.frames.empty()) {
            std::printf("frames: none written to %s\n", dir.string().c_str());
        } else {
            std::printf("frames: %zu PNG file%s in %s (%s ... %s)\n", result.frames.size(),
                        result.frames.size() == 1 ? "" : "s", dir.string().c_str(),
                        fs::path(result.frames.front()).filename().c_str(),
                        fs::path(result.frames.back()).filename().c_str());
        }
        if (framesFailed && gl) std::fprintf(stderr, "frames: some frames could not be written to %s\n", dir.string().c_str());
    }
    std::fflush(stdout);

    // The scene and what it made on the GPU go while the context is still there.
    eng::Director::shutdown();
    gl.reset();
    // Read after the shutdown, so errors handled during teardown count too.
    result.errors = handledErrors();
    int code = errorExitCode();
    // A code from the error handler takes precedence; 1 is used only when that code is 0.
    if (code == 0 && (framesFailed || !started)) code = 1;
    result.exitCode = code;
    return result;
}

}  // namespace host
