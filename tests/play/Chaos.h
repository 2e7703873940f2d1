#pragma once
// Liveness after chaos: seeded random touches go through the window's touch input
// (host::TouchInput, with a stand-in for the platform's finger list) for a random 5 to 60
// simulated seconds, then the activity's own road takes over from whatever scene and stage
// the chaos left and must reach the activity's hand-back within 300 simulated seconds. No
// touch is cancelled at the hand-over: what the chaos left held stays held unless the input
// layer itself lets it go.
//
// The chaos: up to four fingers at once, taps, drags and presses held still, half of them
// starting on a touchable node; fingers that leave the platform's list without their up
// (their platform ids never come back), cancelled fingers, now and then a lost focus. It
// never touches a back button and never presses the back key.
//
// How a road joins the table in tests/play/ChaosTest.cpp:
//  1. The road (a roadkit::RoadBase) gets four methods beside its own entry points:
//       bool enterActivity();           // "select" -> the activity's first scene
//       bool nextStep();                // the next step from the running scene and stage:
//                                       // waits a little for it and does it (true), or
//                                       // steps one frame when there is none yet (false)
//       bool handedBack() const;        // the activity has handed back: handedBackTo(...)
//       bool takeOver(float limitSeconds) { return takeOverBy(limitSeconds, *this); }
//     nextStep() never sets `failure` for a miss: a step that did not take is tried again
//     when nextStep() next looks at the scene. `stuckAt` names the stage it last looked at.
//  2. One row in the table: chaos::activity<mykit::MyRoad>("name", id, roadSteps), where
//     roadSteps is about how many nextStep() calls a whole play takes (the later-chaos run
//     starts after a random 1 to roadSteps - 1 of them).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/common/layer/BaseButtonLayer.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "host/Game.h"
#include "host/TouchInput.h"
#include "tests/play/RoadBase.h"

namespace chaos {

// The platform's finger list as the chaos sets it.
struct StandInFingers : host::PlatformFingers {
    std::vector<host::FingerKey> down;
    [[nodiscard]] std::vector<host::FingerKey> fingersDown() const override { return down; }
};

struct Report {
    float chaosSeconds = 0;
    int roadStepsBefore = 0;  // road steps taken before the chaos
    int gestures = 0, lostUps = 0, cancels = 0, focusLosses = 0;
    double takeOverSeconds = 0;
    double simulatedSeconds = 0;  // the whole run
    bool handedBack = false;
    std::string failure;  // empty when the road reached the hand-back in time
};

class Chaos {
public:
    static constexpr float kMinSeconds = 5, kMaxSeconds = 60;

    explicit Chaos(uint64_t seed) : gen_(seed ^ 0x5851f42d4c957f2dull) {}

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen_); }
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }
    bool chance(float p) { return uniform(0, 1) < p; }

    // Random touches for `seconds`, or until `over` holds; `step` steps one frame after the
    // input's frame.
    void run(float seconds, Report& r, const std::function<void()>& step, const std::function<bool()>& over) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int f = 0; f < frames && !over(); ++f) {
            frame(r);
            input_.frame();
            step();
        }
        // Each finger still down either lifts or is lost; then one more frame of the window.
        for (auto& fg : fingers_) {
            if (chance(0.5f)) {
                lose(fg.key);
                ++r.lostUps;
            } else {
                liftUp(fg);
            }
        }
        fingers_.clear();
        input_.frame();
        step();
    }

private:
    struct Finger {
        host::FingerKey key;
        std::vector<eng::Vec2> path;  // down at [0], a move to each later point
        size_t next = 0;
        enum class End { Up, Lost, Cancel } end = End::Up;
    };

    // Back buttons lead out of the activity: no gesture starts near one.
    static bool nearBackButton(eng::Vec2 p) {
        bool near = false;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (near) return;
            if (auto* b = dynamic_cast<common::BaseButtonLayer*>(n); b && b->_backButton) {
                eng::Rect box = b->_backButton->getWorldBoundingBox();
                const float m = 30;
                if (p.x >= box.minX() - m && p.x <= box.maxX() + m && p.y >= box.minY() - m && p.y <= box.maxY() + m)
                    near = true;
            }
            for (auto& c : n->getChildren()) walk(c.get());
        };
        if (auto* s = eng::Director::get().getRunningScene()) walk(s);
        return near;
    }
    bool somewhere(eng::Vec2& out) {
        auto& d = eng::Director::get();
        const eng::Size screen = d.getVisibleSize();
        for (int tries = 0; tries < 10; ++tries) {
            if (chance(0.5f)) {
                d.touch().collectTouchable(d.getRunningScene(), touchable_);
                if (!touchable_.empty()) {
                    eng::Node* n = touchable_[static_cast<size_t>(between(0, static_cast<int>(touchable_.size()) - 1))];
                    eng::Rect r = n->getWorldBoundingBox();
                    out = {r.midX() + uniform(-0.4f, 0.4f) * r.size.width, r.midY() + uniform(-0.4f, 0.4f) * r.size.height};
                    if (!nearBackButton(out)) return true;
                    continue;
                }
            }
            out = {uniform(0, screen.width), uniform(0, screen.height)};
            if (!nearBackButton(out)) return true;
        }
        return false;
    }
    void lose(host::FingerKey f) { std::erase(platform_.down, f); }
    void liftUp(Finger& fg) {
        lose(fg.key);
        input_.fingerUp(fg.key, fg.path[std::min(fg.next, fg.path.size() - 1)]);
    }

    void frame(Report& r) {
        if (chance(1.0f / (60 * 20))) {  // about once in 20 seconds
            ++r.focusLosses;
            input_.focusLost();
            for (auto& fg : fingers_) lose(fg.key);
            fingers_.clear();
        }
        if (fingers_.size() < 4 && chance(fingers_.empty() ? 0.2f : 0.05f)) {
            Finger fg{{1, nextFinger_++}, {}, 0};
            eng::Vec2 start;
            if (somewhere(start)) {
                fg.path.push_back(start);
                const float kind = uniform(0, 1);
                if (kind < 0.3f) {  // a tap
                    fg.path.insert(fg.path.end(), static_cast<size_t>(between(0, 6)), start);
                } else if (kind < 0.45f) {  // a press held still
                    fg.path.insert(fg.path.end(), static_cast<size_t>(between(10, 180)), start);
                } else {  // a drag
                    eng::Vec2 end;
                    somewhere(end);
                    if (chance(0.3f)) end = start + eng::Vec2{uniform(-150, 150), uniform(-150, 150)};
                    const int steps = between(3, 60);
                    for (int i = 1; i <= steps; ++i) {
                        const float t = static_cast<float>(i) / static_cast<float>(steps);
                        fg.path.push_back(start + (end - start) * t + eng::Vec2{uniform(-4, 4), uniform(-4, 4)});
                    }
                }
                const float e = uniform(0, 1);
                fg.end = e < 0.15f ? Finger::End::Lost : e < 0.22f ? Finger::End::Cancel : Finger::End::Up;
                ++r.gestures;
                platform_.down.push_back(fg.key);
                input_.fingerDown(fg.key, start);
                fg.next = 1;
                fingers_.push_back(std::move(fg));
            }
        }
        for (auto& fg : fingers_) {
            if (fg.next == 0) continue;
            if (fg.next < fg.path.size()) {
                input_.fingerMoved(fg.key, fg.path[fg.next]);
            } else if (fg.end == Finger::End::Up) {
                liftUp(fg);
            } else if (fg.end == Finger::End::Lost) {
                lose(fg.key);
                ++r.lostUps;
            } else {
                lose(fg.key);
                input_.fingerCancelled(fg.key, fg.path.back());
                ++r.cancels;
            }
            ++fg.next;
        }
        std::erase_if(fingers_, [](const Finger& fg) { return fg.next > fg.path.size(); });
    }

    std::mt19937_64 gen_;
    StandInFingers platform_;
    host::TouchInput input_{platform_};
    std::vector<Finger> fingers_;
    std::vector<eng::Node*> touchable_;
    int64_t nextFinger_ = 1000;
};

// One run: the road enters the activity, takes `later` random road steps first when asked,
// then the chaos, then the road's take-over.
template <class Road>
Report runOnce(int activityId, uint64_t seed, bool later, int roadSteps, float limitSeconds = 300) {
    Report r;
    eng::rng().seed(seed);
    Chaos chaos(seed);
    Road road;
    if (!road.enterActivity()) {
        r.failure = "could not enter the activity: " + road.failure;
        return r;
    }
    if (later) {
        const int target = chaos.between(1, std::max(1, roadSteps - 1));
        for (int frames = 0; r.roadStepsBefore < target && !road.handedBack() && frames < 60 * 300; ++frames)
            if (road.nextStep()) ++r.roadStepsBefore;
    }
    road.failure.clear();
    r.chaosSeconds = chaos.uniform(Chaos::kMinSeconds, Chaos::kMaxSeconds);
    const auto entriesBefore = host::game().entries().size();
    chaos.run(r.chaosSeconds, r, [&] { road.step(); }, [&] { return road.handedBack(); });
    for (auto i = entriesBefore; i < host::game().entries().size(); ++i)
        if (const auto& e = host::game().entries()[i]; e.name == "select" && e.params.id != activityId) {
            r.failure = "the chaos left the activity for \"select\"";
            return r;
        }
    const double start = road.simulated;
    r.handedBack = road.takeOver(limitSeconds);
    r.takeOverSeconds = road.simulated - start;
    r.simulatedSeconds = road.simulated;
    if (!r.handedBack) r.failure = road.failure.empty() ? "no hand-back, stuck at " + road.stuckAt : road.failure;
    return r;
}

struct Activity {
    std::string name;
    int id = 0;
    std::function<Report(uint64_t seed, bool later)> run;
};

template <class Road>
Activity activity(const std::string& name, int id, int roadSteps) {
    return {name, id, [id, roadSteps](uint64_t seed, bool later) { return runOnce<Road>(id, seed, later, roadSteps); }};
}

}  // namespace chaos
