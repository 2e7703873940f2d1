/*
 * Turns a reported error into a message with a readable call stack and hands both to the installed
 * handler, or to the log when there is none.
 */
#include "engine/Errors.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace eng {

namespace {
ErrorHandler& handler() {
    static ErrorHandler h;
    return h;
}
}  // namespace

void setErrorHandler(ErrorHandler h) { handler() = std::move(h); }

std::string stackTrace(int skip) {
    void* frames[48];
    int n = backtrace(frames, 48);
    // backtrace_symbols returns one malloc block, so a single free releases all the strings; on
    // null the loop is skipped and only the heading is returned.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
    std::string out = "stack traceback:";
    for (int i = skip; i < n && symbols; ++i) {
        std::string s = symbols.get()[i];
        // Demangle "binary(_Zmangled+0x12)" where possible.
        auto l = s.find('('), p = s.find('+', l == std::string::npos ? 0 : l);
        // For "game(_Z3foov+0x12)" l is 4 and p is 12, which gives the 7 characters "_Z3foov";
        // "game(+0x12)" has no name and stays as it is.
        if (l != std::string::npos && p != std::string::npos && p > l + 1) {
            int status = 0;
            std::string mangled = s.substr(l + 1, p - l - 1);
            std::unique_ptr<char, decltype(&std::free)> dem(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                            &std::free);
            if (status == 0 && dem) s = dem.get();
        }
        out += "\n\t" + s;
    }
    return out;
}

void reportError(const std::string& message, const std::string& where) {
    // Leaves out the two innermost frames, normally stackTrace and this function.
    std::string trace = stackTrace(2);
    if (!where.empty()) trace = "in " + where + "\n" + trace;
    if (handler()) {
        // The handler itself must never take the game down.
        try {
            handler()(message, trace);
        } catch (...) {
            logLine("[ERROR] error handler failed while reporting: " + message);
        }
        return;
    }
    logLine("[ERROR] " + message);
    logLine("[ERROR] " + trace);
}

}  // namespace eng
