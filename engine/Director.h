#pragma once
// Runs the scene, steps simulated time and owns the schedulers. One director per process;
// tests make a fresh one with `Director::reset()`.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace eng {

struct Fade {
    float seconds = 0.5f;
    Color3B color{0, 0, 0};
};

// What a step advances after touches, timers, node updates and actions, in this order.
// AfterStep hooks run last, once the step's fade has moved on: observers that look at what the
// whole step did (the tests' recorder).
enum class Phase { Armatures = 0, Particles = 1, Audio = 2, Physics = 3, AfterStep = 4 };

class Director;

// The director that nodes talk to, or null while none exists or it is being destroyed. Unlike
// Director::get, it never makes one.
Director* currentDirector();

class Director {
public:
    static Director& get();
    // Destroys the current director (and its scene) and makes a fresh one.
    static void reset();
    // Destroys the director (and its scene); the next get() makes a fresh one.
    static void shutdown();
    ~Director();

    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }
    [[nodiscard]] std::shared_ptr<Scene> runningScenePtr() const { return running_; }
    // The scene that is coming in (during a fade or before the next step), else running.
    [[nodiscard]] Scene* getIncomingScene() const;
    // The scene coming in during a fade, else the running one (a pending replace not counted).
    [[nodiscard]] Scene* getActiveScene() const { return transition_.active ? transition_.in.get() : running_.get(); }
    // Shows a scene at once (first scene, tests).
    void runWithScene(std::shared_ptr<Scene> scene);
    // Replaces the running scene at the start of the next step, with or without a fade.
    void replaceScene(std::shared_ptr<Scene> scene, std::optional<Fade> fade = std::nullopt);
    // A replace is pending or a fade is running.
    [[nodiscard]] bool isTransitionRunning() const { return pending_ || transition_.active; }
    // The scene is the one fading out. From the start of its exit it does no more work of its
    // own: the actions, delayed calls, timers and node updates it had running stop before its
    // exit hooks run (what those start, an ambience fade, runs on), and its armatures send no
    // movement events. It is drawn as it stands until the midpoint. So nothing it had under
    // way arrives during the fade: no sound that the next scene would inherit, no unlock, no
    // new wait.
    [[nodiscard]] bool isLeaving(const Scene* scene) const;

    // One frame of simulated time.
    void step(float dt);
    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] uint64_t frames() const { return frames_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    TouchDispatcher& touch() { return touch_; }
    void backKey();

    using HookId = uint64_t;
    HookId addPhaseHook(Phase phase, std::function<void(float)> fn);
    void removePhaseHook(HookId id);

    // Keeps a removed node alive to the end of the step, so a node that removes itself from
    // its own callback is not freed under it.
    void keepUntilEndOfStep(std::shared_ptr<Node> n);

    // Draws the frame: the running scene, and during a fade the overlay colour.
    void render(Renderer& r);
    // Fade overlay alpha 0..1 and colour (what render draws over the scene).
    [[nodiscard]] float fadeAlpha() const;
    [[nodiscard]] Color3B fadeColor() const { return transition_.fade.color; }

    // Size of the visible design area (V.w x V.h).
    [[nodiscard]] Size getVisibleSize() const { return visible_; }
    void setVisibleSize(Size s) { visible_ = s; }

private:
    Director() = default;
    void applyPending();
    void finishTransition();
    void stopWorkOf(Node& node);
    void retireScene(std::shared_ptr<Scene> s);
    void runHooks(Phase phase, float dt);

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> pending_;
    std::optional<Fade> pendingFade_;
    struct {
        bool active = false;
        bool swapped = false;  // past the midpoint: the incoming scene is drawn
        std::shared_ptr<Scene> in;
        Fade fade;
        double elapsed = 0;
    } transition_;

    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touch_;
    struct Hook {
        HookId id;
        Phase phase;
        std::function<void(float)> fn;
    };
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    std::vector<std::shared_ptr<Node>> graveyard_;
    double time_ = 0;
    uint64_t frames_ = 0;
    Size visible_{1024, 768};
    bool backPending_ = false;
};

}  // namespace eng
