/*
 * Sends each line to the installed sink, or to stderr while none is set; handing back the old sink
 * lets a caller restore it.
 */
#include "engine/Log.h"

#include <cstdio>

namespace eng {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace eng
