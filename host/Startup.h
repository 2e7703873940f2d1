#pragma once
// The entry, in order: search paths "src/" then "res/", the archives "res/box.bin",
// "res/qx.bin" and "res/game.bin", the global error handler, then under that handler the
// host configuration, the module's init and `startup` of the game object.
#include <functional>
#include <string>
#include <vector>

namespace host {

struct StartupSteps {
    // Reads the host configuration (settings file, command line); empty: nothing to read.
    std::function<void()> config;
    // The content module's init (CAMERA_PHOTO_PATH, enterSceneWithLoading).
    std::function<void()> moduleInit;
};

// The folder the search paths are relative to: the working folder when it holds res/,
// else the source tree.
[[nodiscard]] std::string defaultRoot();

// Runs the entry. An error in a step goes to G_TRACKBACK and the later steps do not run;
// returns whether every step ran.
bool entry(const std::string& root, const StartupSteps& steps);

// The program: reads the command line (host/CommandLine.h), then runs the window front end
// (--window) or the headless one, which run the entry with the given steps.
int runMain(int argc, char** argv, const StartupSteps& steps);

}  // namespace host
