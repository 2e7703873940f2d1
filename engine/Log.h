#pragma once
// One place every log line goes through, so tests can read what the game said.
#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& line)>;

// Writes one line (to stderr by default, or to the installed sink).
void logLine(const std::string& line);
// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace eng
