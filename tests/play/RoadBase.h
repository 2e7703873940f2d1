#pragma once
// What every road driver in tests/play shares: a simulated clock stepped one frame at a time,
// touches queued on the director's dispatcher, and a few looks into the running tree. A road
// derives from `roadkit::RoadBase` and keeps its own activity steps; a step that cannot be
// done sets `failure` (the first one wins) and the road stops.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Director.h"
#include "host/Game.h"

namespace roadkit {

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

    // ---- take-over --------------------------------------------------------------------------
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
