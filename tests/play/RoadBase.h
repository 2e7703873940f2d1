#pragma once
// What every road driver in tests/play shares: a simulated clock stepped one frame at a time,
// touches queued on the director's dispatcher, and a few looks into the running tree. A road
// derives from `roadkit::RoadBase` and keeps its own activity steps; a step that cannot be
// done sets `failure` (the first one wins) and the road stops.
//
// A watcher (the frame tool, the drawn-frame checks) may listen to every road: it hears each
// stepped frame, the node each gesture is aimed at before the gesture starts, and where each
// stage of the road begins and ends. A road names its stages with a guard at the top of each
// stage function and aims before each gesture:
//
//   bool sweep() {
//       auto staging = stage("sweep");
//       aim(broom, "broom");
//       dragThrough(broom, ...);
//       ...
//   }
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "host/Game.h"

namespace roadkit {

struct RoadBase;

// What a road tells its watcher. Stages nest (a stage function that calls others); the
// innermost one is the current stage.
struct Watcher {
    virtual ~Watcher() = default;
    virtual void stepped(const RoadBase& /*road*/) {}
    // `target` is what the child acts on next (or where it drops what it holds), with what it
    // carries; `ownPicture`: the target's own picture must show, what hangs from it included;
    // `behind`: pictures the target is meant to sit behind (a pot's front rim, the food floating
    // in it): the part of the target under them is not the target's to show.
    virtual void aimed(const RoadBase& /*road*/, const eng::Node* /*target*/, const std::string& /*what*/,
                       bool /*ownPicture*/, const std::vector<const eng::Node*>& /*behind*/) {}
    virtual void began(const RoadBase& /*road*/, const std::string& /*stage*/) {}
    // `ok`: the road has not failed so far.
    virtual void ended(const RoadBase& /*road*/, const std::string& /*stage*/, bool /*ok*/) {}
};

// The watcher every road reports to; none by default.
inline Watcher*& watcher() {
    static Watcher* w = nullptr;
    return w;
}

struct RoadBase {
    using Vec2 = eng::Vec2;
    static constexpr float kFrame = 1.0f / 60;

    std::string failure;   // empty while the road goes on
    double simulated = 0;  // seconds stepped
    std::string stuckAt;   // the stage a take-over last looked at

    // ---- time and touch -----------------------------------------------------------------------
    void step() {
        eng::Director::get().step(kFrame);
        simulated += kFrame;
        if (auto* w = watcher()) w->stepped(*this);
    }
    void advance(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / kFrame + 0.5f); ++f) step();
    }
    static void down(int id, Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Began, p}); }
    static void move(int id, Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Moved, p}); }
    static void up(int id, Vec2 p) { eng::Director::get().touch().queue({id, eng::TouchPhase::Ended, p}); }
    void tap(Vec2 p) {
        down(0, p);
        step();
        up(0, p);
        step();
    }
    void drag(Vec2 from, Vec2 to, int steps) {
        down(0, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            step();
        }
        up(0, to);
        step();
    }

    // ---- what the watcher hears -----------------------------------------------------------
    void aim(const eng::Node* target, const std::string& what, bool ownPicture = false,
             const std::vector<const eng::Node*>& behind = {}) const {
        if (auto* w = watcher(); w && target) w->aimed(*this, target, what, ownPicture, behind);
    }
    // Begins the stage now and ends it when the guard goes (after the stage function's return
    // expression has been worked out).
    class StageGuard {
    public:
        StageGuard(const RoadBase& road, std::string name) : road_(road), name_(std::move(name)) {
            if (auto* w = watcher()) w->began(road_, name_);
        }
        ~StageGuard() {
            if (auto* w = watcher()) w->ended(road_, name_, road_.failure.empty());
        }
        StageGuard(const StageGuard&) = delete;
        StageGuard& operator=(const StageGuard&) = delete;

    private:
        const RoadBase& road_;
        std::string name_;
    };
    [[nodiscard]] StageGuard stage(std::string name) const { return {*this, std::move(name)}; }

    // ---- waiting and failing ------------------------------------------------------------------
    bool check(bool ok, const std::string& what) {
        if (!ok && failure.empty()) failure = what;
        return ok;
    }
    template <class P>
    bool check(P* p, const std::string& what) {
        return check(p != nullptr, what);
    }
    // Steps until `done` holds, at most `seconds`; else `failure` is "waited in vain for ...".
    template <class F>
    bool wait(F done, float seconds, const std::string& what) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) step();
        return check(static_cast<bool>(done()), "waited in vain for " + what);
    }
    // Steps until `done` holds; false (and `failure` "no ...") when `limit` seconds pass first.
    template <class F>
    bool until(F&& done, float limit, const std::string& what) {
        for (int i = 0; i < static_cast<int>(limit / kFrame + 0.5f); ++i) {
            if (done()) return true;
            step();
        }
        if (done()) return true;
        if (failure.empty()) failure = "no " + what;
        return false;
    }

    // ---- from "select" -----------------------------------------------------------------------
    // Starts the game on "select" and taps the activity's button (named after its first scene)
    // as a child would; false, with `failure` "no <what> on select", when there is none.
    bool tapOnSelect(const std::string& button, const std::string& what) {
        host::game().startup();
        step();
        auto* b = find([&](eng::Node* n) { return n->getName() == button; });
        if (!check(b, "no " + what + " on select")) return false;
        aim(b, what);
        tap(center(b));
        return true;
    }

    // ---- take-over --------------------------------------------------------------------------
    // One turn of a take-over: notes where the play stands, tries the road's next ready step
    // (road.tryStep(), true when one took) and lets a frame pass when that took no time.
    template <class Road>
    bool nextStepBy(Road& road) {
        stuckAt = road.where();
        const double before = simulated;
        const bool took = road.tryStep();
        if (simulated == before) step();
        return took;
    }
    // Calls road.nextStep() until road.handedBack(), at most `limitSeconds` of simulated time
    // (see tests/play/Chaos.h).
    template <class Road>
    bool takeOverBy(float limitSeconds, Road& road) {
        const double end = simulated + limitSeconds;
        while (!road.handedBack()) {
            if (simulated >= end) {
                // A step's own wait that ran out is no failure by itself: the next look retries.
                failure = "no hand-back within " + std::to_string(static_cast<int>(limitSeconds)) + " s, stuck at " +
                          stuckAt + (failure.empty() ? "" : " (first miss: " + failure + ")");
                return false;
            }
            road.nextStep();
        }
        return true;
    }

    // Whether the last scene entry is the activity's hand-back: `scene` with the parameter
    // id `id` (a back button enters "select" without one).
    [[nodiscard]] static bool handedBackTo(const std::string& scene, std::optional<int> id) {
        const auto* e = host::game().lastEntry();
        return e && e->name == scene && e->params.id == id;
    }

    // ---- the tree -----------------------------------------------------------------------------
    [[nodiscard]] static std::string running() {
        auto* s = eng::Director::get().getRunningScene();
        return s ? s->getName() : "";
    }
    template <class T>
    [[nodiscard]] static T* live(const std::weak_ptr<T>& w) {
        auto p = w.lock();
        return p && !p->isDestroyed() ? p.get() : nullptr;
    }
    [[nodiscard]] static Vec2 center(const eng::Node* n) {
        if (!n) return {};
        const eng::Rect r = n->getWorldBoundingBox();
        return {r.midX(), r.midY()};
    }
    [[nodiscard]] static eng::Node* find(const std::function<bool(eng::Node*)>& match) {
        eng::Node* found = nullptr;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (found) return;
            if (match(n)) found = n;
            for (auto& c : n->getChildren()) walk(c.get());
        };
        if (auto* root = eng::Director::get().getRunningScene()) walk(root);
        return found;
    }
    template <class T>
    [[nodiscard]] static T* findOf() {
        return dynamic_cast<T*>(find([](eng::Node* n) { return dynamic_cast<T*>(n) && !n->isDestroyed(); }));
    }
};

}  // namespace roadkit
