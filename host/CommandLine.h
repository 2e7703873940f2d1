#pragma once
// The program's options, read once at start:
//
//   autumnwinter --scene snowman --params '{"id":11}' --seconds 3 --frames out --every 30
//   autumnwinter --window --set IS_AD_ON=true
//   autumnwinter --fullscreen
//
// Bad arguments (an unknown option or scene, JSON that is not a parameter table, a touch
// script with a bad line, a --set that does not fit) give one clear message and exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Params.h"
#include "host/Settings.h"
#include "host/headless/Replay.h"

namespace host {

struct Options {
    std::string scene = "select";
    dv::Params params;
    double seconds = 2;        // simulated seconds (headless)
    std::string framesDir;     // empty: no frames
    int every = 30;            // a frame every N steps
    std::string replayFile;    // empty: no touch script
    std::vector<ReplayEvent> replay;
    std::optional<uint64_t> seed;
    bool window = false;
    bool fullscreen = false;          // the window starts full screen (implies window)
    std::optional<double> quitAfter;  // real seconds until the window closes itself
    int width = kDefaultWindowWidth, height = kDefaultWindowHeight;  // window or frame size in pixels
    std::string settingsFile;
    std::vector<std::string> sets;    // KEY=VALUE, in order
    // Defaults, then the settings file, then the --set overrides (the window fit comes later).
    Settings settings;
};

struct ParsedCommandLine {
    Options options;
    // Set when the program should stop at once: 0 after --help, 2 after bad arguments.
    std::optional<int> exitCode;
    // The usage text (--help) or the error, meant for stdout or stderr respectively.
    std::string message;
};

// Parses the arguments after the program name; reads the settings and replay files named.
[[nodiscard]] ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] ParsedCommandLine parseCommandLine(int argc, char** argv);

// The scene parameter table from JSON ('{"quickType":3,"isSpread":true}'). False with a
// message for text that is not a JSON object, an unknown key or a value of the wrong type.
bool parseParams(const std::string& json, dv::Params& out, std::string& error);

}  // namespace host
