#include "host/Startup.h"

#include <filesystem>

#include <CLI/CLI.hpp>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/gfx/TextureCache.h"
#include "host/Game.h"
#include "host/ResourcePacks.h"
#include "host/Settings.h"
#include "host/TrackBack.h"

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
    CLI::App cli{"autumn and winter"};
    float seconds = 2;
    std::string scene, settingsFile;
    std::vector<std::string> overrides;
    cli.add_option("--seconds", seconds, "simulated seconds to run headless");
    cli.add_option("--scene", scene, "scene to enter after start-up");
    cli.add_option("--settings", settingsFile, "settings file (KEY = value lines)");
    cli.add_option("--set", overrides, "one setting, KEY=value");
    cli.allow_extras();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    StartupSteps all = steps;
    all.config = [&] {
        Settings& s = settings();
        if (!settingsFile.empty()) loadSettingsFile(s, settingsFile);
        std::vector<std::string> args;
        for (auto& o : overrides) args.push_back("--set=" + o);
        parseOverrides(s, args);
        apply(s);
        if (steps.config) steps.config();
    };
    if (!entry(defaultRoot(), all)) return 1;
    auto& d = eng::Director::get();
    if (!scene.empty() && scene != "select") game().enterScene(scene);
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) d.step(1.0f / 60);
    eng::Scene* shown = d.getRunningScene();
    eng::logLine("ran " + std::to_string(frames) + " frames; scene \"" + (shown ? shown->getName() : "") + "\"");
    return 0;
}

}  // namespace host
