#pragma once
// What every road driver in tests/play shares: a simulated clock stepped one frame at a time,
// touches queued on the director's dispatcher, and a few looks into the running tree. A road
// derives from `roadkit::RoadBase` and keeps its own activity steps; a step that cannot be
// done sets `failure` (the first one wins) and the road stops.
#include <functional>
#include <memory>
#include <string>

#include "engine/Director.h"

namespace roadkit {

struct RoadBase {
    using Vec2 = eng::Vec2;
    static constexpr float kFrame = 1.0f / 60;

    std::string failure;   // empty while the road goes on
    double simulated = 0;  // seconds stepped
    int stepsTaken = 0;    // steps taken by driveOn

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

    // ---- taking over ----------------------------------------------------------------------------
    // The loop of a road that takes over from any moment: each turn, `next` takes the step that
    // is ready (true) or nothing (false, and a frame passes), until `done` holds or `steps`
    // steps were taken (none: no count). A step that fails leaves `failure` for this turn
    // only; the next turn looks afresh. False when `limitSeconds` pass first, with `failure`
    // saying where the play stood (`where`) and the last step that failed.
    template <class Next, class Done, class Where>
    bool driveOn(float limitSeconds, int steps, Next&& next, Done&& done, Where&& where) {
        const double end = simulated + limitSeconds;
        std::string lastTry;
        int taken = 0;
        while (!done() && (steps < 0 || taken < steps)) {
            if (simulated >= end) {
                failure = "no hand-back within " + std::to_string(static_cast<int>(limitSeconds)) + " s; at " + where() +
                          (lastTry.empty() ? "" : " (last step: " + lastTry + ")");
                return false;
            }
            failure.clear();
            const double before = simulated;
            if (next()) ++taken, ++stepsTaken;
            if (simulated == before) step();
            if (!failure.empty()) lastTry = failure;
        }
        failure.clear();
        return true;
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
