#pragma once
// Global timers with handles and catch-up, and per-node per-frame updates.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace eng {

using TimerId = uint64_t;

class Scheduler {
public:
    // fn(dt) every `interval` seconds (0: every step, with the step's dt). When a step is
    // longer than the interval the timer fires once per elapsed interval, each time with
    // dt = interval, so counts are exact. A timer with an owner stops when it is destroyed.
    TimerId schedule(std::function<void(float)> fn, float interval, bool paused = false, Node::Weak owner = {});
    // fn once after `delay` seconds.
    TimerId scheduleOnce(std::function<void()> fn, float delay, Node::Weak owner = {});
    void unschedule(TimerId id);
    [[nodiscard]] bool isScheduled(TimerId id) const;
    void pause(TimerId id, bool paused);
    void unscheduleAllOf(const Node* owner);

    TimerId scheduleUpdate(Node* node, std::function<void(float)> fn);

    void updateTimers(float dt);
    void updateNodes(float dt);
    void clear();
    [[nodiscard]] size_t timerCount() const;

private:
    struct Timer {
        TimerId id;
        std::function<void(float)> fn;
        double interval;
        double elapsed = 0;
        bool once = false;
        bool paused = false;
        bool cancelled = false;
        bool hasOwner = false;
        Node::Weak owner;
        const Node* ownerKey = nullptr;
    };
    struct Update {
        TimerId id;
        Node* key;
        Node::Weak node;
        std::function<void(float)> fn;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Update>> updates_;
    TimerId next_ = 1;
};

}  // namespace eng
