#pragma once
// Every place where the engine calls game code (touch, action callback, scheduler, delayed
// call, armature event, sound callback) runs it through `guarded`: an exception that escapes
// the callback is handed to the installed error handler with a trace, and the frame goes on.
#include <functional>
#include <string>

namespace eng {

// message, stack trace
using ErrorHandler = std::function<void(const std::string& message, const std::string& trace)>;

void setErrorHandler(ErrorHandler handler);
// Reports an error as if a callback had thrown it. `where` names the dispatch point.
void reportError(const std::string& message, const std::string& where);
// The current call stack as text, one frame a line, skipping `skip` innermost frames.
std::string stackTrace(int skip = 1);

template <class F>
void guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportError(e.what(), where);
    } catch (...) {
        reportError("unknown exception", where);
    }
}

}  // namespace eng
