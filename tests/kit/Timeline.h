#pragma once
// The timeline recorder and the tables an activity's timeline test is written as.
//
//   kit::Recorder rec;                               // in the test body, before the scene starts
//   host::game().enterScene("snowman");
//   road.sweep();                                    // the road steps the director: all is recorded
//   rec.mark("swept");                               // the test's own stamp, at this frame's time
//   rec.when("pat", [&] { return shovel->_lock; });  // stamped each time it turns true
//   road.finish();
//   const kit::Script script = {
//       {"entry snowman"},                            // no `from`: only its order is checked
//       {"sound sm_v1", "entry snowman", 0.5},        // 0.5 s after the entry, to one frame
//       {"clip fpb/fpb_hx", "", 0},                   // "": from the row just before
//       {"sound sm_v2", "mark swept", 1.0, 0.1},      // a wider tolerance, where a touch decides
//       {"clip fpb/fpb_hi", "sound sm_v1", kit::kAnyTime},  // any time after its anchor
//       {"entry select", "sound sm_v1", 7.0},
//   };
//   EXPECT_TRUE(kit::follows(rec, script, {"sound", "entry"}));
//   EXPECT_TRUE(kit::placed({{"broom", broom, {480, 300}, 5}, {"pobo", pobo, {200, 160}}}));
//
// After every step of the director (whoever steps it) the recorder stamps, with the director's
// time after that step, each new "KIND NAME" event of the step:
//   "sound CLIP"       every clip the mixer starts, music included;
//   "entry SCENE"      every enterScene the game accepts;
//   "banner CALL"      every advert call, "addAd" or "removeAd";
//   "clip FIGURE/CLIP" every clip a character (armature) starts, FIGURE its armature name;
//   "mark NAME"        what the test stamps with mark(), or a when() condition turning true.
// A row's event may list alternatives, "sound sfx1|sfx2", for a sound picked at random.
// Something done between two steps (the test entering a scene) is stamped at the next step.
//
// Rows match in table order. A row with a `from` names its anchor, the latest earlier row with that
// event ("": the row just before); it takes the first stamp of its event that no row has taken
// and that is not earlier than its anchor's, and checks that it came `seconds` after the
// anchor's, within `tolerance` (one frame). A row without `from` is only ordered: not earlier
// than the row before (stamps of one frame come in any order), so independent chains of the
// script may interleave as they do in play. The kinds given to follows() are strict:
// every stamp of those kinds from the first matched row's time to the last one's must be a row,
// so an added or doubled sound fails too. A failure prints the table against the recording.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"

namespace kit {

struct Stamp {
    std::string event;  // "KIND NAME"
    double t = 0;       // the director's time
};

class Recorder {
public:
    // Records the current director's steps from now on; earlier history is not stamped.
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void mark(const std::string& name);
    // Stamps "mark NAME" at each step after which `holds` turns true (false before the first).
    void when(const std::string& name, std::function<bool()> holds);
    [[nodiscard]] const std::vector<Stamp>& stamps() const { return stamps_; }
    // Time of the nth (0-based) stamp of the event; nothing when there are fewer.
    [[nodiscard]] std::optional<double> timeOf(const std::string& event, size_t nth = 0) const;
    [[nodiscard]] int count(const std::string& event) const;
    // The recording, one "t  event" a line (from `from` seconds on).
    [[nodiscard]] std::string dump(double from = 0) const;

private:
    void poll();

    eng::Director::HookId hook_ = 0;
    size_t sounds_ = 0, entries_ = 0, banners_ = 0;
    std::vector<std::string> pendingClips_;
    struct Watch {
        std::string name;
        std::function<bool()> holds;
        bool was = false;
    };
    std::vector<Watch> watches_;
    std::vector<Stamp> stamps_;
};

// A row's `seconds` when only its order after the anchor counts (the child decides the time).
inline constexpr double kAnyTime = -1;

struct Cue {
    std::string event;
    std::optional<std::string> from;  // no value: order only
    double seconds = 0;
    double tolerance = 1.0 / 60;

    Cue(std::string e) : event(std::move(e)) {}  // NOLINT: rows read as plain strings
    Cue(std::string e, std::string f, double s, double tol = 1.0 / 60)
        : event(std::move(e)), from(std::move(f)), seconds(s), tolerance(tol) {}
};
using Script = std::vector<Cue>;

// Whether the recording follows the script (see above); `strict` holds kinds such as "sound".
// Stamps before `from` seconds are left out (a later visit of a scene entered twice).
[[nodiscard]] ::testing::AssertionResult follows(const Recorder& rec, const Script& script,
                                                 const std::set<std::string>& strict = {}, double from = -1e9);

// Where an object stands: its position in its parent and, when given, its local z order.
struct Place {
    std::string what;
    const eng::Node* node = nullptr;
    eng::Vec2 at;
    std::optional<int> z;
    float tolerance = 0.5f;  // points

    Place(std::string w, const eng::Node* n, eng::Vec2 a, std::optional<int> zOrder = std::nullopt, float tol = 0.5f)
        : what(std::move(w)), node(n), at(a), z(zOrder), tolerance(tol) {}
};
// Whether every node is there (alive) and stands as its row says; all misses in one message.
[[nodiscard]] ::testing::AssertionResult placed(const std::vector<Place>& places);

}  // namespace kit
