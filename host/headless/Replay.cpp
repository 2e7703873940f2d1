/*
 * Reads a touch script into a time-ordered list and plays it into the director. Parsing stops at
 * the first bad line and reports its file and line number. The player relies on the order the
 * parser enforces: it looks only at the next event and never searches ahead.
 */
#include "host/headless/Replay.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Director.h"

namespace host {

ReplayScript parseReplay(const std::string& text, const std::string& fileName) {
    ReplayScript out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Starting at 0 also refuses negative times. Equal times pass and keep their order in the
    // script.
    double last = 0;
    auto fail = [&](const std::string& what) {
        // Events read so far are dropped, so a failed script never plays in part.
        out.events.clear();
        out.error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first) || first[0] == '#') continue;
        ReplayEvent e;
        try {
            size_t used = 0;
            e.time = std::stod(first, &used);
            // stod stops at the first character it cannot use: "0.5s" uses 3 of 4 characters and
            // is refused.
            if (used != first.size()) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            fail("expected a time in seconds, got \"" + first + "\"");
            return out;
        }
        // stod accepts "nan" and "inf". A NaN would slip through the order check below, and feed()
        // would never get past it.
        if (!std::isfinite(e.time)) {
            fail("the time \"" + first + "\" is not a finite number of seconds");
            return out;
        }
        if (e.time < last) {
            fail("time goes backwards");
            return out;
        }
        last = e.time;
        std::string kind;
        ls >> kind;
        if (kind == "back") {
            e.backKey = true;
        } else {
            if (kind == "down") e.touch.phase = eng::TouchPhase::Began;
            else if (kind == "move") e.touch.phase = eng::TouchPhase::Moved;
            else if (kind == "up") e.touch.phase = eng::TouchPhase::Ended;
            else if (kind == "cancel") e.touch.phase = eng::TouchPhase::Cancelled;
            else {
                fail("unknown event \"" + kind + "\" (down, move, up, cancel or back)");
                return out;
            }
            if (!(ls >> e.touch.id >> e.touch.location.x >> e.touch.location.y)) {
                fail("expected finger, x and y after \"" + kind + "\"");
                return out;
            }
        }
        std::string rest;
        // A comment may follow an event on its line, as in "0.5 down 1 10 20 # tap".
        if (ls >> rest && rest[0] != '#') {
            fail("unexpected \"" + rest + "\"");
            return out;
        }
        out.events.push_back(e);
    }
    return out;
}

ReplayScript loadReplay(const std::string& path) {
    std::error_code ec;
    // On some platforms a folder opens as a stream and reads as empty, which would pass for a
    // script without events.
    if (std::filesystem::is_directory(path, ec)) {
        ReplayScript s;
        s.error = path + ": not a file";
        return s;
    }
    std::ifstream in(path);
    if (!in) {
        ReplayScript s;
        s.error = path + ": cannot read the file";
        return s;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseReplay(ss.str(), path);
}

void ReplayPlayer::feed(double now) {
    auto& d = eng::Director::get();
    // The tolerance absorbs rounding in typed times: 0.016666666667 is slightly more than 1/60 but
    // still counts as due then. Advancing next_ makes each event play once.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        const auto& e = events_[next_++];
        if (e.backKey) d.backKey();
        else d.touch().queue(e.touch);
    }
}

}  // namespace host
