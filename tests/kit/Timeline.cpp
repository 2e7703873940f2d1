/*
 * Turns what the engine logs during play into one list of timed stamps, and checks that list
 * against a test's table. The recorder remembers how far it has read each history and, after every
 * director step, stamps the new entries, the queued clip starts and the conditions that have
 * turned true. follows() then pairs table rows with stamps in table order, measures each timed row
 * from its anchor, and looks for unlisted stamps of the strict kinds. placed() is independent of
 * the recording and compares nodes with expected positions. Both checks gather every miss before
 * they fail.
 */
#include "tests/kit/Timeline.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/armature/Armature.h"
#include "engine/audio/Mixer.h"
#include "framework/Native.h"
#include "host/Game.h"

namespace kit {

namespace {
std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    return buf;
}
// Slack for comparing times held as doubles, so that rounding cannot split stamps of one frame or
// fail an offset that lies exactly on its tolerance.
constexpr double kSameFrame = 1e-6;
// "KIND a|b|c" matches "KIND a", "KIND b" and "KIND c".
bool matches(const std::string& cue, const std::string& event) {
    if (cue == event) return true;
    size_t space = cue.find(' ');
    if (space == std::string::npos || cue.find('|') == std::string::npos) return false;
    // The trailing space stays in the kind, so the whole word has to agree and what remains of the
    // event is just its name.
    const std::string kind = cue.substr(0, space + 1);
    if (event.compare(0, kind.size(), kind) != 0) return false;
    const std::string name = event.substr(kind.size());
    size_t from = space + 1;
    // For "sound a|b" the passes compare "a" at 6 and "b" at 8, then from becomes 10, past the
    // size of 9, and the loop ends. The <= lets an empty last alternative be compared too.
    while (from <= cue.size()) {
        size_t bar = cue.find('|', from);
        if (bar == std::string::npos) bar = cue.size();
        if (cue.compare(from, bar - from, name) == 0) return true;
        from = bar + 1;
    }
    return false;
}
}  // namespace

// Each counter is the index of the next unread entry, so starting at the present sizes skips what
// happened before.
Recorder::Recorder() {
    sounds_ = eng::Mixer::get().history().size();
    entries_ = host::game().entries().size();
    banners_ = dv::NV::calls().size();
    // A clip start is only queued here, because poll() gives it the time of the finished step. The
    // watcher and the hook both hold this object's address, so the destructor has to detach them.
    eng::Armature::setStartWatcher([this](const eng::Armature& a, const std::string& clip) {
        pendingClips_.push_back(a.getArmatureName() + "/" + clip);
    });
    hook_ = eng::Director::get().addPhaseHook(eng::Phase::AfterStep, [this](float) { poll(); });
}

Recorder::~Recorder() {
    eng::Armature::setStartWatcher({});
    // The director may already be gone when the recorder dies, and then there is no hook to
    // remove.
    if (eng::Director* d = eng::currentDirector()) d->removePhaseHook(hook_);
}

// All stamps of one step share t and are grouped by kind, entries first and marks last. Their
// order within a frame therefore says nothing about which happened first.
void Recorder::poll() {
    const double t = eng::Director::get().time();
    const auto& entries = host::game().entries();
    if (entries.size() < entries_) entries_ = 0;  // cleared
    for (; entries_ < entries.size(); ++entries_) stamps_.push_back({"entry " + entries[entries_].name, t});
    const auto& history = eng::Mixer::get().history();
    if (history.size() < sounds_) sounds_ = 0;
    for (; sounds_ < history.size(); ++sounds_) stamps_.push_back({"sound " + history[sounds_], t});
    const auto& calls = dv::NV::calls();
    if (calls.size() < banners_) banners_ = 0;
    for (; banners_ < calls.size(); ++banners_) stamps_.push_back({"banner " + calls[banners_], t});
    for (auto& c : pendingClips_) stamps_.push_back({"clip " + c, t});
    pendingClips_.clear();
    for (auto& w : watches_) {
        // The condition is called once per step, so one that counts its own calls works. A watch
        // starts as false, so a condition that already holds at its first poll is stamped there.
        bool now = w.holds();
        if (now && !w.was) stamps_.push_back({"mark " + w.name, t});
        w.was = now;
    }
}

void Recorder::when(const std::string& name, std::function<bool()> holds) {
    watches_.push_back({name, std::move(holds), false});
}

void Recorder::mark(const std::string& name) { stamps_.push_back({"mark " + name, eng::Director::get().time()}); }

std::optional<double> Recorder::timeOf(const std::string& event, size_t nth) const {
    // nth drops only on a matching event, since && skips the decrement otherwise. With nth 1 the
    // first match lowers it to 0 and the second is returned.
    for (auto& s : stamps_)
        if (s.event == event && nth-- == 0) return s.t;
    return std::nullopt;
}

int Recorder::count(const std::string& event) const {
    int n = 0;
    for (auto& s : stamps_) n += s.event == event;
    return n;
}

std::string Recorder::dump(double from) const {
    std::ostringstream out;
    for (auto& s : stamps_)
        if (s.t >= from - kSameFrame) out << "  " << seconds(s.t) << "  " << s.event << "\n";
    return out.str();
}

::testing::AssertionResult follows(const Recorder& rec, const Script& script, const std::set<std::string>& strict,
                                   double from) {
    // The indices in used and match refer to this filtered copy, not to the recorder's own list.
    std::vector<Stamp> stamps;
    for (auto& s : rec.stamps())
        if (s.t >= from - kSameFrame) stamps.push_back(s);
    std::vector<bool> used(stamps.size(), false);
    std::vector<std::optional<size_t>> match(script.size());
    std::ostringstream table;
    bool ok = true;
    for (size_t r = 0; r < script.size(); ++r) {
        const Cue& cue = script[r];
        // A timed row looks from its anchor on, an untimed one from the row before.
        std::optional<size_t> anchor;
        // Walks back from the row before. With no anchor name, or an empty one, it stops at once
        // on that row; the first row finds nothing.
        for (size_t a = r; a-- > 0;)
            if (!cue.from || cue.from->empty() || script[a].event == *cue.from) {
                anchor = a;
                break;
            }
        // When the anchor is absent or unmatched the floor lies below any real time, so the row
        // can still take a stamp and the table shows where it was.
        double floor = anchor && match[*anchor] ? stamps[*match[*anchor]].t : -1e9;
        for (size_t s = 0; s < stamps.size(); ++s) {
            if (used[s] || !matches(cue.event, stamps[s].event) || stamps[s].t < floor - kSameFrame) continue;
            used[s] = true;
            match[r] = s;
            break;
        }
        std::string verdict = "ok";
        std::string got = match[r] ? seconds(stamps[*match[r]].t) : "-";
        if (!match[r]) {
            verdict = "MISSING (or out of order)";
        } else if (cue.from) {
            if (!anchor) {
                verdict = "NO ROW \"" + *cue.from + "\" BEFORE IT";
            } else if (!match[*anchor]) {
                // The row has a stamp, but no offset can be measured without the anchor's time, so
                // it fails as well.
                verdict = "its anchor is missing";
            } else {
                double after = stamps[*match[r]].t - stamps[*match[*anchor]].t;
                got += " (+" + seconds(after) + ")";
                // With the default tolerance of 1/60, a cue of 1.0 passes at 1.0167 and fails at
                // 1.0333.
                if (cue.seconds != kAnyTime && std::fabs(after - cue.seconds) > cue.tolerance + kSameFrame)
                    verdict = "WRONG TIME: " + seconds(after) + " s after, " + seconds(after - cue.seconds) + " s off";
            }
        }
        if (verdict != "ok") ok = false;
        table << "  " << (verdict == "ok" ? "   " : ">> ") << cue.event;
        if (cue.from)
            table << "  " << (cue.seconds == kAnyTime ? "any time" : "+" + seconds(cue.seconds)) << " after "
                  << (cue.from->empty() ? "the row before" : *cue.from);
        table << "  | at " << got << "  | " << verdict << "\n";
    }
    // Strict kinds: nothing of them unlisted between the first and the last matched row.
    std::optional<double> first, last;
    // Table order picks the two ends of the strict span: the first and the last row that found a
    // stamp.
    for (auto& m : match)
        if (m) {
            if (!first) first = stamps[*m].t;
            last = stamps[*m].t;
        }
    std::ostringstream extra;
    if (first)
        for (size_t s = 0; s < stamps.size(); ++s) {
            if (used[s] || stamps[s].t < *first - kSameFrame || stamps[s].t > *last + kSameFrame) continue;
            // The kind is the text before the first space, "sound" for "sound sm_v1".
            std::string kind = stamps[s].event.substr(0, stamps[s].event.find(' '));
            if (!strict.count(kind)) continue;
            ok = false;
            extra << "  >> " << stamps[s].event << " at " << seconds(stamps[s].t) << " is in no row\n";
        }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the timeline does not follow its table:\n"
                                         << table.str() << extra.str() << "recorded:\n"
                                         << rec.dump(from);
}

::testing::AssertionResult placed(const std::vector<Place>& places) {
    std::ostringstream out;
    bool ok = true;
    for (auto& p : places) {
        // A missing or destroyed node is reported without reading its position, and the loop goes
        // on to the remaining places.
        if (!p.node || p.node->isDestroyed()) {
            ok = false;
            out << "  >> " << p.what << ": not there\n";
            continue;
        }
        eng::Vec2 at = p.node->getPosition();
        int z = p.node->getLocalZOrder();
        // Each axis is checked on its own and the limit counts as inside: at tolerance 0.5, y 200
        // against 201 is out.
        bool here = std::fabs(at.x - p.at.x) <= p.tolerance && std::fabs(at.y - p.at.y) <= p.tolerance;
        bool zOk = !p.z || *p.z == z;
        if (here && zOk) continue;
        ok = false;
        out << "  >> " << p.what << ": at (" << at.x << ", " << at.y << ") z " << z << ", expected (" << p.at.x
            << ", " << p.at.y << ")";
        if (p.z) out << " z " << *p.z;
        out << "\n";
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "objects out of place:\n" << out.str();
}

}  // namespace kit
