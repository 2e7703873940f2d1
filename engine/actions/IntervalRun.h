#pragma once
// The running state of an action that lasts a fixed time and is driven by its progress:
// verbs (move, scale, fade, ...), frame runs, paths. Easing wraps any of these by
// remapping the progress it is given.
#include "engine/Action.h"

namespace eng {

// Two times closer than this are the same moment: float steps of 1/60 s do not add up
// exactly to 0.5 s, and a run must still end in the step that reaches its end.
constexpr float kTimeEpsilon = 1e-5f;

class IntervalRun : public ActionRun {
public:
    explicit IntervalRun(float duration) : duration_(duration > 0 ? duration : 0) {}
    void start(Node* target) override;
    // Uses at most the time left; returns the rest. A run of no duration ends at once.
    float advance(float dt) override;
    [[nodiscard]] bool done() const override { return done_; }
    [[nodiscard]] float duration() const { return static_cast<float>(duration_); }
    // Shows the state at progress t: 0 at the start, 1 at the end. Easing may pass values
    // outside [0, 1] (an overshoot).
    virtual void update(float t) = 0;

protected:
    // Reads what the run starts from (the target's position, scale, ...).
    virtual void begin() {}

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace eng
