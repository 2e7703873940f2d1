/*
 * Brings the program up in two stages. runMain turns the command line into options and hands them,
 * with the start-up steps, to one front end; entry then sets the search paths, mounts the packs,
 * installs the error handler and runs the steps. That order matters: the steps may load files and
 * may fail, so both the files and the handler must be ready first.
 */
#include "host/Startup.h"

#include <cstdio>
#include <filesystem>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/gfx/TextureCache.h"
#include "host/FrontEnd.h"
#include "host/Game.h"
#include "host/ResourcePacks.h"
#include "host/TrackBack.h"
#include "host/headless/HeadlessRunner.h"

namespace host {

namespace fs = std::filesystem;

std::string defaultRoot() {
    std::error_code ec;
    if (fs::is_directory("res", ec)) return fs::current_path(ec).string();
    return AW_SOURCE_DIR;
}

bool entry(const std::string& root, const StartupSteps& steps) {
    eng::TextureCache::get().setSearchPaths({(fs::path(root) / "src").string(), (fs::path(root) / "res").string()});
    for (const char* pack : {"res/box.bin", "res/qx.bin", "res/game.bin"}) mountPack(root, pack);
    installTrackBack();
    // Set as the last statement under the guard, so an error in any step leaves it false.
    bool done = false;
    eng::guarded("startup", [&] {
        if (steps.config) steps.config();
        if (steps.moduleInit) steps.moduleInit();
        game().startup();
        done = true;
    });
    return done;
}

int runMain(int argc, char** argv, const StartupSteps& steps) {
    ParsedCommandLine parsed = parseCommandLine(argc, argv);
    // A set exit code, zero included, ends the program before a front end starts.
    if (parsed.exitCode) {
        std::fprintf(*parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return *parsed.exitCode;
    }
    if (!parsed.options.window) return runHeadless(parsed.options, steps).exitCode;
    if (WindowFrontEnd window = windowFrontEnd()) return window(parsed.options, steps);
    std::fprintf(stderr, "autumnwinter: --window: this program was built without SDL2; run without --window "
                         "for the headless front end\n");
    return 2;
}

}  // namespace host
