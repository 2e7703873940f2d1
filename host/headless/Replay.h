#pragma once
// A touch script for the headless front end: one event a line, at a simulated time.
//
//   # seconds  event  finger  x    y
//   0.50       down   1       512  384
//   0.60       move   1       530  384
//   0.70       up     1       530  384
//   1.00       back
//
// Blank lines and lines starting with '#' are skipped. Times must not go backwards.
#include <optional>
#include <string>
#include <vector>

#include "engine/TouchDispatcher.h"

namespace host {

struct ReplayEvent {
    double time = 0;
    bool backKey = false;
    eng::TouchEvent touch;
};

struct ReplayScript {
    std::vector<ReplayEvent> events;
    std::string error;  // "file:line: what" when parsing failed
    [[nodiscard]] bool ok() const { return error.empty(); }
};

ReplayScript parseReplay(const std::string& text, const std::string& fileName = "replay");
ReplayScript loadReplay(const std::string& path);

// Feeds the events whose time has come into the director, in order.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
    // Queues every event with time <= now.
    void feed(double now);
    [[nodiscard]] bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
};

}  // namespace host
