#pragma once
// The window front end: an SDL2 window with a GL ES 2.0 context, the renderer drawing into
// its frame buffer, the design screen fitted to the window, the mouse as finger 1, touch
// fingers with their own ids, Esc as the back key. Steps at the display rate with the real
// frame time (at most 1/20 s a step).
//
//   autumnwinter --window --width 1280 --height 720 --quit-after 5
#include "host/CommandLine.h"
#include "host/Startup.h"

namespace host {

// Exit code: 0, 1 when errors reached the error handler, 2 when no window could be opened.
int runWindow(const Options& o, const StartupSteps& steps);

}  // namespace host
