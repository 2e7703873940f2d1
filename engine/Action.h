#pragma once
// Actions are immutable descriptions (`Action`) that are instantiated into a running state
// (`ActionRun`) each time they run on a node. Time is exact: `advance` returns the part of
// dt that the run did not use, so a sequence hands the rest of a step to its next action.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace eng {

class ActionRun {
public:
    virtual ~ActionRun() = default;
    // Called once before the first advance, with the node the action runs on.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds; returns the unused rest (0 unless the run finished in this
    // step). An instant action does its work and returns all of dt.
    virtual float advance(float dt) = 0;
    [[nodiscard]] virtual bool done() const = 0;
    // Called when the run is stopped before it finished.
    virtual void stop() {}

protected:
    Node* target_ = nullptr;
};

class Action {
public:
    virtual ~Action() = default;
    [[nodiscard]] virtual float duration() const { return 0; }
    [[nodiscard]] virtual std::unique_ptr<ActionRun> instantiate() const = 0;
};

// Shared state of one running action, owned by the action manager.
struct ActionSlot {
    std::unique_ptr<ActionRun> run;
    bool started = false;
    bool finished = false;  // done or stopped
    uint64_t addedInUpdate = 0;  // the manager's update that added it (0: added between updates)
};

// A caller's handle to an action that runs on a node.
class ActionHandle {
public:
    ActionHandle() = default;
    explicit ActionHandle(std::weak_ptr<ActionSlot> s) : slot_(std::move(s)) {}
    // Stops the action; nothing of it runs again. Safe on an empty or finished handle.
    void stop();
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool empty() const { return slot_.expired(); }

private:
    std::weak_ptr<ActionSlot> slot_;
};

class ActionManager {
public:
    ActionHandle add(Node* target, const ActionPtr& action);
    void removeAll(Node* target);
    void pause(Node* target);
    void resume(Node* target);
    [[nodiscard]] size_t count(const Node* target) const;
    // Advances every action of every running, unpaused, live node, in the order in which
    // the nodes first ran an action.
    void update(float dt);
    void clear();

private:
    struct Entry {
        Node* key = nullptr;
        std::weak_ptr<Node> target;
        std::vector<std::shared_ptr<ActionSlot>> slots;
        bool paused = false;
        bool removed = false;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void compact();
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    bool updating_ = false;
    uint64_t update_ = 0;  // the number of the running (or last) update
};

// An action that runs a function once after a delay (performWithDelay).
ActionPtr makeDelayedCall(std::function<void()> fn, float seconds);

}  // namespace eng
