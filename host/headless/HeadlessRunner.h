#pragma once
// The headless front end: runs the game for simulated seconds at a fixed 1/60 s step, plays
// the touch script by time and writes a PNG frame every N steps ("frame_00030.png", ...).
// The back key in "select" ends the run after its step, as it closes the window.
//
//   autumnwinter --scene select --seconds 2 --frames out --every 30
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/Startup.h"

namespace host {

struct HeadlessResult {
    // 0 on success, 1 when an error reached the error handler or frames could not be
    // written, 2 when the frames folder cannot be made.
    int exitCode = 0;
    int steps = 0;
    std::string scene;                // the scene running at the end
    std::vector<std::string> frames;  // files written, in order
    int errors = 0;                   // errors handed to the error handler
    bool quit = false;                // closed early by the back key in "select"
};

// Prints where the frames went. Shuts the director (and its scene) down before the GL context
// goes, so nothing outlives the context it was made in.
HeadlessResult runHeadless(const Options& o, const StartupSteps& steps);

}  // namespace host
