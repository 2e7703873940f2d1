#pragma once
// A timeline of what an activity does, stamped with the director's time, and a check of it
// against a script written as a table.
//
//   timeline::Recorder rec;                       // after every frame from now on
//   rec.mark("slash", [] { return pumpkin->_isbroken; });
//   ... drive the road ...
//   timeline::expect(rec, {
//       {"mark:slash"},                           // order only
//       {"sfx23723002", "mark:slash", 0.2},        // 0.2 s after the latest row named so
//       {"enter:pumpkincook", "sfx23723010", 1.3},
//   });
//
// Event names: a clip of the mixer's history as it is named there ("sfx23723002", "v237160",
// "bgm23708"), "enter:" + scene name, "ad:addAd" / "ad:removeAd", "clip:" + a clip that an
// armature starts, "touch" / "release" (the number of claimed touches rises / falls), and
// "mark:" + a name given to mark(). A row may name alternatives ("sfx23726009|sfx23726010")
// and carry a label after "@" to be named by later rows ("sfx23727028@dark").
// A check matches each row, in table order, to the first
// event of that name not before the previous row's event, and compares its time with the
// anchor row's time plus the seconds, to one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/armature/Armature.h"
#include "engine/audio/Mixer.h"
#include "framework/Native.h"
#include "host/Game.h"

namespace timeline {

inline constexpr double kFrame = 1.0 / 60;

struct Event {
    std::string name;
    double t = 0;
};

class Recorder {
public:
    Recorder() {
        auto& d = eng::Director::get();
        sounds_ = eng::Mixer::get().history().size();
        entries_ = host::game().entries().size();
        ads_ = dv::NV::calls().size();
        hook_ = d.addPhaseHook(eng::Phase::Physics, [this](float) { poll(); });
    }
    ~Recorder() {
        if (auto* d = eng::currentDirector()) d->removePhaseHook(hook_);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Records "mark:" + name at the first frame `when` holds (checked after every frame).
    void mark(const std::string& name, std::function<bool()> when) { marks_.push_back({name, std::move(when), {}}); }
    // The same, and runs `then` at that frame (the checks of a stage, when it is reached).
    void at(const std::string& name, std::function<bool()> when, std::function<void()> then) {
        marks_.push_back({name, std::move(when), std::move(then)});
    }
    // Whether the mark has been reached.
    [[nodiscard]] bool reached(const std::string& name) const {
        for (auto& m : marks_)
            if (m.name == name) return m.done;
        return false;
    }

    [[nodiscard]] const std::vector<Event>& events() const { return events_; }
    // Time of the first event of that name (-1 when none).
    [[nodiscard]] double first(const std::string& name) const {
        for (auto& e : events_)
            if (e.name == name) return e.t;
        return -1;
    }
    [[nodiscard]] int count(const std::string& name) const {
        int n = 0;
        for (auto& e : events_) n += e.name == name;
        return n;
    }
    [[nodiscard]] std::string dump() const {
        std::ostringstream o;
        for (auto& e : events_) o << "  " << e.t << "  " << e.name << "\n";
        return o.str();
    }

private:
    struct Mark {
        std::string name;
        std::function<bool()> when;
        std::function<void()> then;
        bool done = false;
    };
    void add(std::string name) { events_.push_back({std::move(name), eng::Director::get().time()}); }
    void poll() {
        const auto& h = eng::Mixer::get().history();
        for (; sounds_ < h.size(); ++sounds_) add(h[sounds_]);
        const auto& e = host::game().entries();
        for (; entries_ < e.size(); ++entries_) add("enter:" + e[entries_].name);
        const auto& a = dv::NV::calls();
        for (; ads_ < a.size(); ++ads_) add("ad:" + a[ads_]);
        const size_t touches = eng::Director::get().touch().liveTouches();
        if (touches > touches_) add("touch");
        if (touches < touches_) add("release");
        touches_ = touches;
        // During a fade the incoming scene already runs.
        if (auto* scene = eng::Director::get().getActiveScene()) walk(scene);
        for (auto& m : marks_)
            if (!m.done && m.when()) {
                m.done = true;
                add("mark:" + m.name);
                if (m.then) m.then();
            }
    }
    void walk(eng::Node* n) {
        if (auto* a = dynamic_cast<eng::Armature*>(n)) {
            auto [it, fresh] = clips_.try_emplace(a, std::string());
            if (a->currentClip() != it->second) {
                it->second = a->currentClip();
                if (!it->second.empty()) add("clip:" + it->second);
            }
        }
        for (auto& c : n->getChildren()) walk(c.get());
    }

    eng::Director::HookId hook_ = 0;
    size_t sounds_ = 0, entries_ = 0, ads_ = 0, touches_ = 0;
    std::map<const eng::Armature*, std::string> clips_;
    std::vector<Mark> marks_;
    std::vector<Event> events_;
};

// One row of a script: `what` happens `after` seconds after the latest earlier row named
// `from`; without `from` only its order is checked.
struct Cue {
    std::string what;
    std::string from;
    std::optional<double> after;
    Cue(std::string w) : what(std::move(w)) {}  // NOLINT: rows are written as plain strings
    Cue(std::string w, std::string f, double s) : what(std::move(w)), from(std::move(f)), after(s) {}
};
using Script = std::vector<Cue>;

// `what` names one event or several, separated by "|" (one of them, as a random pick gives).
// A row may carry a label after "@" ("sfx23727028@dark"), by which later rows name it.
inline bool named(const std::string& event, const std::string& row) {
    const std::string what = row.substr(0, row.find('@'));
    size_t at = 0;
    while (at <= what.size()) {
        const size_t bar = what.find('|', at);
        const size_t end = bar == std::string::npos ? what.size() : bar;
        if (what.compare(at, end - at, event) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Checks the rows in order against the recording; every row must be found. Returns the time
// of each row (for further checks).
inline std::vector<double> expect(const Recorder& rec, const Script& script, const std::string& title = "") {
    SCOPED_TRACE(title);
    const auto& ev = rec.events();
    std::vector<bool> used(ev.size(), false);
    std::vector<double> at;
    double prev = -1;
    for (size_t r = 0; r < script.size(); ++r) {
        const Cue& cue = script[r];
        std::optional<size_t> hit;
        for (size_t i = 0; i < ev.size() && !hit; ++i)
            if (!used[i] && named(ev[i].name, cue.what) && ev[i].t >= prev - 1e-9) hit = i;
        if (!hit) {
            ADD_FAILURE() << "row " << r + 1 << " \"" << cue.what << "\" never came after " << prev << " s\n"
                          << rec.dump();
            return at;
        }
        used[*hit] = true;
        const double t = ev[*hit].t;
        if (cue.after) {
            std::optional<double> anchor;
            for (size_t k = r; k-- > 0;)
                if (script[k].what == cue.from) {
                    anchor = at[k];
                    break;
                }
            if (!anchor) {
                ADD_FAILURE() << "row " << r + 1 << ": no earlier row \"" << cue.from << "\"";
            } else if (std::abs(t - (*anchor + *cue.after)) > kFrame + 1e-4) {
                ADD_FAILURE() << "row " << r + 1 << " \"" << cue.what << "\" came " << t - *anchor << " s after \""
                              << cue.from << "\", not " << *cue.after << " s";
            }
        }
        at.push_back(t);
        prev = t;
    }
    return at;
}

// Sets clip lengths for the life of the object (voices whose length the Parts take as given)
// and puts the table's own lengths back afterwards.
class Lengths {
public:
    Lengths(std::initializer_list<std::pair<const char*, double>> set) {
        auto& m = eng::Mixer::get();
        for (auto& [clip, s] : set) {
            old_.emplace_back(clip, m.knownLength(clip));
            m.setLength(clip, s);
        }
    }
    ~Lengths() {
        for (auto& [clip, s] : old_)
            if (s) eng::Mixer::get().setLength(clip, *s);
    }
    Lengths(const Lengths&) = delete;
    Lengths& operator=(const Lengths&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<double>>> old_;
};

// The place of a node in its parent and its z order, as the script gives them.
inline void expectPlace(const eng::Node* n, eng::Vec2 p, std::optional<int> z, const std::string& what,
                        float tol = 0.5f) {
    ASSERT_TRUE(n) << what << " missing";
    EXPECT_NEAR(n->getPosition().x, p.x, tol) << what << " x";
    EXPECT_NEAR(n->getPosition().y, p.y, tol) << what << " y";
    if (z) {
        EXPECT_EQ(n->getLocalZOrder(), *z) << what << " z";
    }
}

}  // namespace timeline
