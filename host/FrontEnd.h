#pragma once
// What the window and the headless front ends share: starting the game with the options,
// counting the errors that reach the error handler, a request to close, and the window
// front end's slot (the window code lives only in the program, which fills the slot at load
// time).
#include <string>

#include "engine/Math.h"
#include "host/CommandLine.h"
#include "host/Startup.h"
#include "host/WindowFit.h"

namespace host {

// Seeds the generator, runs the entry with the options' settings fitted to a screen of
// width x height pixels, and enters the options' scene with its parameter table (no
// transition). False when a start-up step failed.
bool startGame(const Options& o, const StartupSteps& steps, int width, int height);

// Makes `s` the host's settings (the globals the module reads) and hands them on: the
// director's visible size and the store folder.
void useSettings(const Settings& s);

// Errors handed to the error handler since the last startGame.
[[nodiscard]] int handledErrors();
// 0, or 1 after printing how many errors reached the error handler.
int errorExitCode();

// Asks the front end to close after the step it is in (the back key in "select", which
// leaves the app on a device). startGame clears the request.
void requestQuit();
[[nodiscard]] bool quitRequested();

using WindowFrontEnd = int (*)(const Options& o, const StartupSteps& steps);
void setWindowFrontEnd(WindowFrontEnd fn);
// Null when the program was built without SDL2.
[[nodiscard]] WindowFrontEnd windowFrontEnd();

}  // namespace host
