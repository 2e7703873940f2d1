#pragma once
// Short names for the host's screen settings that the activities' places are written with:
// X() and Y() are the offsets of a wider or taller window, BG() the scale of full-screen
// pictures. They are read when called, so a test that refits the window sees its values.
#include "host/Settings.h"

namespace common {

[[nodiscard]] inline float X() { return host::settings().X_OFFSET; }
[[nodiscard]] inline float Y() { return host::settings().Y_OFFSET; }
[[nodiscard]] inline float BG() { return host::settings().BG_SCALE; }

}  // namespace common
