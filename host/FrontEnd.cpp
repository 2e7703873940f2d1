/*
 * Starts the game for a front end and keeps what is asked about afterwards: the error count, the
 * quit request and the window function, each held in a function's static. startGame resets the
 * first two, has entry() run the start-up steps, and then enters the chosen scene. From then on
 * the error handler raises the count that errorExitCode turns into the exit code.
 */
#include "host/FrontEnd.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Random.h"
#include "host/Game.h"
#include "host/TrackBack.h"

namespace host {

namespace {
int& errorCount() {
    static int n = 0;
    return n;
}
bool& quitFlag() {
    static bool quit = false;
    return quit;
}
WindowFrontEnd& windowSlot() {
    static WindowFrontEnd fn = nullptr;
    return fn;
}
}  // namespace

void useSettings(const Settings& s) {
    settings() = s;
    apply(s);
}

bool startGame(const Options& o, const StartupSteps& steps, int width, int height) {
    // Seeded before entry(), so random numbers drawn from this generator during start-up follow
    // the seed too.
    if (o.seed) eng::rng().seed(*o.seed);
    errorCount() = 0;
    quitFlag() = false;
    StartupSteps mine{
        .config =
            [&] {
                // The entry has just installed G_TRACKBACK; count what passes through it.
                eng::setErrorHandler([](const std::string& message, const std::string& trace) {
                    ++errorCount();
                    G_TRACKBACK(message, trace);
                });
                // A copy, because the fit to the window changes it and the Options are const.
                Settings s = o.settings;
                fitWindow(s, static_cast<float>(width), static_cast<float>(height));
                useSettings(s);
                // The caller's own step runs last and finds the settings in place and the error
                // handler counting.
                if (steps.config) steps.config();
            },
        .moduleInit = steps.moduleInit,
    };
    if (!entry(defaultRoot(), mine)) return false;
    game().enterScene(o.scene, o.params);
    return true;
}

int handledErrors() { return errorCount(); }

int errorExitCode() {
    int n = errorCount();
    if (n == 0) return 0;
    std::fprintf(stderr, "%d error%s reached the error handler\n", n, n == 1 ? "" : "s");
    return 1;
}

void requestQuit() { quitFlag() = true; }
bool quitRequested() { return quitFlag(); }

void setWindowFrontEnd(WindowFrontEnd fn) { windowSlot() = fn; }
WindowFrontEnd windowFrontEnd() { return windowSlot(); }

}  // namespace host
