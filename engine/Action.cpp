/*
 * Keeps the actions that run on each node and moves them forward once per update. add() turns an
 * action into a run inside a slot, which the caller's handle refers to weakly, and files the slot
 * under the node's entry; entries_ owns the entries and sets their order, while index_ finds them
 * by node. Stopping, finishing or throwing only sets flags, so callbacks may add, stop or remove
 * actions during update()'s walk. Finished slots are erased after their node's turn, and dropped
 * entries after the whole walk.
 */
#include "engine/Action.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/actions/IntervalRun.h"

namespace eng {

void ActionHandle::stop() {
    if (auto s = slot_.lock()) {
        // A run that never started has no target yet, so its stop() is not called; the flag alone
        // keeps update() from starting it.
        if (!s->finished && s->run && s->started) s->run->stop();
        s->finished = true;
    }
}

bool ActionHandle::isRunning() const {
    auto s = slot_.lock();
    return s && !s->finished;
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

// Must not run during update()'s walk, which goes by position. An empty entry is kept while
// paused, because it holds the pause for actions added later.
void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [this](auto& x) {
                                      bool drop = x->removed || (x->slots.empty() && !x->paused);
                                      if (drop) {
                                          auto it = index_.find(x->key);
                                          // A node removed and then given a new action within one
                                          // update has two entries here; index_ already points to
                                          // the new one, and that row must survive the old entry's
                                          // removal.
                                          if (it != index_.end() && it->second == x.get()) index_.erase(it);
                                      }
                                      return drop;
                                  }),
                   entries_.end());
}

ActionHandle ActionManager::add(Node* target, const ActionPtr& action) {
    Entry* e = find(target);
    if (!e) {
        auto ne = std::make_unique<Entry>();
        ne->key = target;
        ne->target = target->weak();
        e = ne.get();
        index_[target] = e;
        entries_.push_back(std::move(ne));
    }
    auto slot = std::make_shared<ActionSlot>();
    slot->run = action->instantiate();
    if (updating_) slot->addedInUpdate = update_;
    e->slots.push_back(slot);
    return ActionHandle(slot);
}

void ActionManager::removeAll(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // A run may be in the middle of its advance (stopAllActions or removal from its own
    // callback): stop() tells it not to go on with its next step.
    for (auto& s : e->slots) {
        if (!s->finished && s->run && s->started) s->run->stop();
        s->finished = true;
    }
    e->removed = true;
    index_.erase(target);
    // During an update the entry must outlive this call, as the walk may still hold a raw pointer
    // to it; update() compacts at its end.
    if (!updating_) compact();
}

// Pausing a node that has no entry creates an empty one, so an action added later starts out held.
void ActionManager::pause(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
    else if (target) {
        auto ne = std::make_unique<Entry>();
        ne->key = target;
        ne->target = target->weak();
        ne->paused = true;
        index_[target] = ne.get();
        entries_.push_back(std::move(ne));
    }
}

void ActionManager::resume(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

size_t ActionManager::count(const Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->slots.begin(), e->slots.end(), [](auto& s) { return !s->finished; }));
}

void ActionManager::update(float dt) {
    updating_ = true;
    ++update_;
    // An action added during the walk (by a callback) is first advanced in the next step,
    // whether its node's entry comes before, at or after the caller's, or is new.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->removed || e->paused) continue;
        std::shared_ptr<Node> target = e->target.lock();
        if (!target || target->isDestroyed()) {
            e->removed = true;
            index_.erase(e->key);
            continue;
        }
        if (!target->isRunning()) continue;
        size_t m = e->slots.size();
        for (size_t j = 0; j < m && !e->removed && !target->isDestroyed(); ++j) {
            // A copy, not a reference: a callback that adds an action to this node may reallocate
            // slots.
            std::shared_ptr<ActionSlot> s = e->slots[j];
            // A slot added in update 7 to a node later in the walk is already counted in that
            // node's m, so only its stamp of 7 holds it back until update 8.
            if (s->finished || s->addedInUpdate == update_) continue;
            try {
                if (!s->started) {
                    s->started = true;
                    s->run->start(target.get());
                }
                if (!s->finished) {
                    s->run->advance(dt);
                    if (s->run->done()) s->finished = true;
                }
            } catch (const std::exception& ex) {
                // A run that threw is dropped rather than throwing again every frame.
                s->finished = true;
                reportError(ex.what(), "action callback");
            } catch (...) {
                s->finished = true;
                reportError("unknown exception", "action callback");
            }
        }
        if (!e->removed)
            e->slots.erase(std::remove_if(e->slots.begin(), e->slots.end(), [](auto& s) { return s->finished; }),
                           e->slots.end());
    }
    updating_ = false;
    compact();
}

void ActionManager::clear() {
    for (auto& e : entries_)
        for (auto& s : e->slots) s->finished = true;
    entries_.clear();
    index_.clear();
}

namespace {

// Counts its time like every timed action (double, with the same end tolerance), so a
// delayed call of t seconds runs in the same step as an action list's delay(t).
class DelayedCallRun : public IntervalRun {
public:
    DelayedCallRun(std::function<void()> fn, float t) : IntervalRun(t), fn_(std::move(fn)) {}
    float advance(float dt) override {
        float rest = IntervalRun::advance(dt);
        // The function is moved out before it is called, so it runs at most once even if advance()
        // is called again.
        if (done() && fn_) std::exchange(fn_, nullptr)();
        return rest;
    }
    void update(float) override {}

private:
    std::function<void()> fn_;
};

class DelayedCall : public Action {
public:
    DelayedCall(std::function<void()> fn, float t) : fn_(std::move(fn)), t_(t) {}
    float duration() const override { return t_; }
    // Each run gets its own copy of the function, so one action can be run several times.
    std::unique_ptr<ActionRun> instantiate() const override { return std::make_unique<DelayedCallRun>(fn_, t_); }

private:
    std::function<void()> fn_;
    float t_;
};

}  // namespace

ActionPtr makeDelayedCall(std::function<void()> fn, float seconds) {
    return std::make_shared<DelayedCall>(std::move(fn), seconds);
}

}  // namespace eng
