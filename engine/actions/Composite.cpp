/*
 * Runs actions in turn, together or repeatedly. Each action object here holds only its child
 * actions, and instantiate() makes a separate run with its own progress, so one action can serve
 * several nodes at once. A run's advance(dt) passes the frame time to its children and returns
 * what they did not use, which lets composites nest without losing time. A return of 0 alone does
 * not say whether a run has ended; the caller asks done() for that.
 */
#include <algorithm>
#include <limits>

#include "engine/actions/Actions.h"
#include "engine/actions/IntervalRun.h"

namespace eng {

namespace {

// Drops null entries so that the runs and the duration sums can dereference each step unchecked. A
// list of nulls becomes an empty list, which makes an action that ends on its first advance and
// hands back the whole dt.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v) {
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    return v;
}

// Composite runs stop between two of their steps when they were stopped (a handle, or
// stopAllActions from a callback) or their node was removed, so nothing of a removed node
// runs after its removal. stop() only sets flags: it may be called from inside a step.
class SequenceRun : public ActionRun {
public:
    explicit SequenceRun(const std::vector<ActionPtr>& steps) : steps_(steps) {}
    float advance(float dt) override {
        // One call may finish several steps. With steps of 0.3 s and 0.5 s and dt = 0.4, the first
        // returns about 0.1 and the second starts and uses that 0.1 in the same frame.
        while (index_ < steps_.size()) {
            if (halted()) return 0;
            // A step is instantiated only when its turn comes, because its start reads the node's
            // state, which the earlier steps have changed by then.
            if (!current_) {
                current_ = steps_[index_]->instantiate();
                current_->start(target_);
            }
            dt = current_->advance(dt);
            // An unfinished step has used up the frame. When it has finished, the loop goes on
            // even with dt at 0, so an instant step that follows still runs now.
            if (!current_->done()) return 0;
            current_.reset();
            ++index_;
        }
        return dt;
    }
    bool done() const override { return stopped_ || index_ >= steps_.size(); }
    // Passes the stop on to the running step, so a composite nested inside halts between its own
    // steps too.
    void stop() override {
        stopped_ = true;
        if (current_) current_->stop();
    }

private:
    bool halted() {
        // Turns the node's removal into a lasting stop, so done() reports true from then on.
        if (target_->isDestroyed()) stopped_ = true;
        return stopped_;
    }
    std::vector<ActionPtr> steps_;
    size_t index_ = 0;
    std::unique_ptr<ActionRun> current_;
    bool stopped_ = false;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    float duration() const override {
        float d = 0;
        for (auto& s : steps_) d += s->duration();
        return d;
    }
    std::unique_ptr<ActionRun> instantiate() const override { return std::make_unique<SequenceRun>(steps_); }

private:
    std::vector<ActionPtr> steps_;
};

// Members are instantiated together in the constructor and started together in start(), before the
// first of them advances, so each reads the node as it was before the group moved it.
class SpawnRun : public ActionRun {
public:
    explicit SpawnRun(const std::vector<ActionPtr>& steps) {
        for (auto& s : steps) runs_.push_back(s->instantiate());
    }
    void start(Node* target) override {
        ActionRun::start(target);
        for (auto& r : runs_) r->start(target);
    }
    float advance(float dt) override {
        // The group's rest is what its longest member left over; members that ended in an
        // earlier frame take nothing of this one.
        float rest = dt;
        bool all = true;
        for (auto& r : runs_) {
            if (target_->isDestroyed()) stopped_ = true;
            if (stopped_) return 0;
            // Skipping ended members keeps them from being advanced again while a longer one is
            // still running.
            if (r->done()) continue;
            float left = r->advance(dt);
            // Members of 0.2 s and 0.5 s with frames of 0.3 s: the first frame returns 0, as the
            // second member still runs. In the next frame that member leaves 0.1, and that is the
            // group's rest.
            if (r->done()) rest = std::min(rest, left);
            else all = false;
        }
        // Checked again after the loop because the last member may have removed the node or
        // stopped the group.
        if (target_->isDestroyed()) stopped_ = true;
        if (stopped_ || !all) return 0;
        finished_ = true;
        return rest;
    }
    bool done() const override { return stopped_ || finished_; }
    void stop() override {
        stopped_ = true;
        for (auto& r : runs_)
            if (!r->done()) r->stop();
    }

private:
    std::vector<std::unique_ptr<ActionRun>> runs_;
    bool stopped_ = false, finished_ = false;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    float duration() const override {
        float d = 0;
        for (auto& s : steps_) d = std::max(d, s->duration());
        return d;
    }
    std::unique_ptr<ActionRun> instantiate() const override { return std::make_unique<SpawnRun>(steps_); }

private:
    std::vector<ActionPtr> steps_;
};

// Makes a fresh run of the action for each round, so a round starts from where the previous one
// left the node. An action of 0.2 s repeated 3 times with dt = 0.5 completes two rounds and spends
// the remaining 0.1 in the third.
class RepeatRun : public ActionRun {
public:
    RepeatRun(ActionPtr action, int times) : action_(std::move(action)), times_(times) {}
    float advance(float dt) override {
        for (;;) {
            if (target_->isDestroyed()) stopped_ = true;
            if (stopped_) return 0;
            // Reached with time left after the last round, or at once when times is 0; the unused
            // time goes back to the caller.
            if (finite() && count_ >= times_) return dt;
            if (!current_) {
                current_ = action_->instantiate();
                current_->start(target_);
                roundTime_ = 0;
            }
            float before = dt;
            dt = current_->advance(dt);
            // Adds up the time this round has used over its frames, so a round that merely ends on
            // a frame boundary is not mistaken for one that takes no time.
            roundTime_ += before - dt;
            if (!current_->done()) return 0;
            current_.reset();
            ++count_;
            // Without this an endless round that takes no time would never give the frame back.
            if (!finite() && roundTime_ < kTimeEpsilon) return 0;
        }
    }
    bool done() const override { return stopped_ || (finite() && count_ >= times_); }
    void stop() override {
        stopped_ = true;
        if (current_) current_->stop();
    }

private:
    bool finite() const { return times_ >= 0; }
    ActionPtr action_;
    int times_;
    int count_ = 0;
    double roundTime_ = 0;
    std::unique_ptr<ActionRun> current_;
    bool stopped_ = false;
};

class Repeat : public Action {
public:
    Repeat(ActionPtr action, int times) : action_(std::move(action)), times_(times) {}
    float duration() const override {
        // An endless repeat has no finite length, and infinity carries through the sum of a
        // sequence and the maximum of a group that contain it.
        if (times_ < 0) return std::numeric_limits<float>::infinity();
        return action_->duration() * static_cast<float>(times_);
    }
    std::unique_ptr<ActionRun> instantiate() const override { return std::make_unique<RepeatRun>(action_, times_); }

private:
    ActionPtr action_;
    int times_;
};

}  // namespace

ActionPtr makeSequence(std::vector<ActionPtr> steps) { return std::make_shared<Sequence>(withoutNulls(std::move(steps))); }
ActionPtr makeSpawn(std::vector<ActionPtr> steps) { return std::make_shared<Spawn>(withoutNulls(std::move(steps))); }
ActionPtr makeRepeat(ActionPtr action, int times) {
    // An empty sequence stands in for a null action, so the run always has something to
    // instantiate; its rounds take no time.
    if (!action) action = makeSequence({});
    return std::make_shared<Repeat>(std::move(action), times);
}

}  // namespace eng
