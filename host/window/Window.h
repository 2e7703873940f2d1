#pragma once
// The window front end: an SDL2 window with a GL ES 2.0 context, the renderer drawing into
// its frame buffer, the design screen fitted to the window at start, the mouse as finger 1,
// touch fingers with their own ids, Esc, Backspace or the Android back key as the back key.
// The window can be resized and F11 toggles full screen (or --fullscreen starts so): the
// picture keeps its shape, letterboxed into the window, and touches go through the same
// letterbox (host/WindowFit.h). Steps at the display rate with the real frame time (at most
// 1/20 s a step). The back key in "select" closes the window.
//
//   autumnwinter --window --width 1280 --height 720 --quit-after 5
//   autumnwinter --fullscreen
#include "host/CommandLine.h"
#include "host/Startup.h"

namespace host {

// Exit code: 0, 1 when errors reached the error handler, 2 when no window could be opened.
int runWindow(const Options& o, const StartupSteps& steps);

}  // namespace host
