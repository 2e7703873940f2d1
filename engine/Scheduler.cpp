/*
 * Runs interval timers and per-node updates, two lists that share one id counter. Cancelling only
 * marks an entry; the walks skip marked entries and erase them at the end, so callbacks can cancel
 * or add work without shifting the indexes in use. Callbacks run through guarded, and entries
 * whose owner is gone or destroyed are dropped on the next walk.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Errors.h"

namespace eng {

namespace {
// Tolerance for interval arithmetic: steps of 1/60 s add up to a tenth of a second a hair
// short in floating point, and such a tick must still fire.
constexpr double kEps = 1e-7;
}

TimerId Scheduler::schedule(std::function<void(float)> fn, float interval, bool paused, Node::Weak owner) {
    auto t = std::make_shared<Timer>();
    t->id = next_++;
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->paused = paused;
    // Remembers that there was an owner, since a handle that expires later looks the same as none.
    // The raw address serves only for comparison, and still matches while the owner's destructor
    // runs and the weak handle no longer locks.
    t->hasOwner = !owner.expired();
    if (auto o = owner.lock()) t->ownerKey = o.get();
    t->owner = std::move(owner);
    timers_.push_back(t);
    return t->id;
}

TimerId Scheduler::scheduleOnce(std::function<void()> fn, float delay, Node::Weak owner) {
    TimerId id = schedule([f = std::move(fn)](float) { f(); }, delay, false, std::move(owner));
    // schedule has just appended this timer, so it is the last one.
    timers_.back()->once = true;
    return id;
}

void Scheduler::unschedule(TimerId id) {
    for (auto& t : timers_)
        if (t->id == id) t->cancelled = true;
    for (auto& u : updates_)
        if (u->id == id) u->cancelled = true;
}

bool Scheduler::isScheduled(TimerId id) const {
    for (auto& t : timers_)
        if (t->id == id) return !t->cancelled;
    for (auto& u : updates_)
        if (u->id == id) return !u->cancelled;
    return false;
}

void Scheduler::pause(TimerId id, bool paused) {
    for (auto& t : timers_)
        if (t->id == id) t->paused = paused;
}

void Scheduler::unscheduleAllOf(const Node* owner) {
    if (!owner) return;
    for (auto& t : timers_)
        if (t->ownerKey == owner) t->cancelled = true;
    for (auto& u : updates_)
        if (u->key == owner) u->cancelled = true;
}

TimerId Scheduler::scheduleUpdate(Node* node, std::function<void(float)> fn) {
    auto u = std::make_shared<Update>();
    u->id = next_++;
    u->key = node;
    u->node = node->weak();
    u->fn = std::move(fn);
    updates_.push_back(u);
    return u->id;
}

void Scheduler::updateTimers(float dt) {
    // Timers scheduled during this walk start counting in the next step.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the handle, because a callback that schedules a timer may reallocate the list.
        std::shared_ptr<Timer> t = timers_[i];
        if (t->cancelled || t->paused) continue;
        if (t->hasOwner) {
            auto o = t->owner.lock();
            if (!o || o->isDestroyed()) {
                t->cancelled = true;
                continue;
            }
        }
        // A zero interval means once per step with the real dt; in the loop below it would never
        // use up the elapsed time.
        if (t->interval <= 0) {
            guarded("scheduler", [&] { t->fn(dt); });
            if (t->once) t->cancelled = true;
            continue;
        }
        t->elapsed += dt;
        // A long step is caught up: interval 0.1 with dt 0.25 fires twice and keeps about 0.05. A
        // callback that cancels or pauses the timer ends the loop.
        while (!t->cancelled && !t->paused && t->elapsed + kEps >= t->interval) {
            t->elapsed -= t->interval;
            // Cancelled before the call, so the loop can't fire it twice and isScheduled already
            // answers false inside it.
            if (t->once) t->cancelled = true;
            guarded(t->once ? "delayed call" : "scheduler", [&] { t->fn(static_cast<float>(t->interval)); });
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->cancelled; }), timers_.end());
}

void Scheduler::updateNodes(float dt) {
    size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Update> u = updates_[i];
        if (u->cancelled) continue;
        auto node = u->node.lock();
        if (!node || node->isDestroyed()) {
            u->cancelled = true;
            continue;
        }
        // A node outside the running tree keeps its update, which goes on once it enters again.
        if (!node->isRunning()) continue;
        guarded("node update", [&] { u->fn(dt); });
    }
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](auto& u) { return u->cancelled; }),
                   updates_.end());
}

void Scheduler::clear() {
    timers_.clear();
    updates_.clear();
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->cancelled; }));
}

}  // namespace eng
