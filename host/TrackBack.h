#pragma once
// The global error handler. Every error that escapes a callback ends here: two "[ERROR]" log
// lines (the message, then the stack trace), the native error hook on iOS and the crash
// reporter when the host has them. It only reports; the game goes on.
#include <functional>
#include <string>

namespace host {

struct TrackBackSinks {
    // The native bridge's script-error hook; called only when isios is true.
    std::function<void(const std::string& text)> nativeErrorHook;
    bool isios = false;
    // The crash reporter's hook, when the host links one: (label + message, stack trace).
    std::function<void(const std::string& text, const std::string& trace)> crashReporter;
};
TrackBackSinks& trackBackSinks();

// "[nullScene]" without a running scene; else "[name]" or "[noNameScene]", with "(module)" in
// front from QX_CURRENT_UPDATE_MODULE, else CURRENT_MODULE_NAME, when set.
[[nodiscard]] std::string sceneLabel();

// The language named in the first log line: "[ERROR]C++ ERROR: <message>".
inline constexpr const char* kLanguageName = "C++";

void G_TRACKBACK(const std::string& message, const std::string& trace);
// Installs G_TRACKBACK as the engine's error handler.
void installTrackBack();

}  // namespace host
