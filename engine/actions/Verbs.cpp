/*
 * Supplies the action factories for moving, scaling, rotating, fading, tinting, jumping, showing,
 * hiding, removing and calling back. A factory returns an action that holds only its arguments;
 * instantiate() then makes a run that holds the changing state for one playback. Timed runs read
 * the node's starting state in begin() and write the state for progress t in update(), so begin()
 * has to come first. Relative moves and rotations also re-read the node on each update, which lets
 * several of them add up on one node. Instant runs do their work on the first advance() and use up
 * no time.
 */
#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/actions/Actions.h"
#include "engine/actions/TimedAction.h"

namespace eng {

namespace {

// t is not clamped, so progress outside 0..1 carries on past a or b instead of stopping there.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Clamping comes before the narrowing cast, so an overshooting value sticks at 0 or 255 instead of
// wrapping round: 260 gives 255, not 4.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

class DelayRun : public IntervalRun {
public:
    using IntervalRun::IntervalRun;
    // Nothing to change on the node; the run exists only for the time it takes.
    void update(float) override {}
};

class MoveToRun : public IntervalRun {
public:
    MoveToRun(float s, Vec2 to) : IntervalRun(s), to_(to) {}
    // The start is read when the run begins, not when the action is made, so one action can be
    // started from different places.
    void begin() override { from_ = target_->getPosition(); }
    void update(float t) override { target_->setPosition(from_ + (to_ - from_) * t); }

private:
    Vec2 to_, from_;
};

// A change of position that adds to whatever else moves the node: each update first takes
// over the movement made by others since the last one.
class StackedMoveRun : public IntervalRun {
public:
    using IntervalRun::IntervalRun;
    void begin() override { start_ = last_ = target_->getPosition(); }
    void update(float t) override {
        // Example: start x 0, last written x 50. Something else moves the node to 53, so start_
        // becomes 3, and an offset of 60 now puts the node at 63. Without this step the other 3
        // would be overwritten.
        start_ += target_->getPosition() - last_;
        // last_ must be exactly what is written to the node, since the next update takes any
        // difference from it as movement by others.
        last_ = start_ + offset(t);
        target_->setPosition(last_);
    }

protected:
    // The offset from the start at progress t.
    virtual Vec2 offset(float t) const = 0;

private:
    Vec2 start_, last_;
};

class MoveByRun : public StackedMoveRun {
public:
    MoveByRun(float s, Vec2 delta) : StackedMoveRun(s), delta_(delta) {}
    Vec2 offset(float t) const override { return delta_ * t; }

private:
    Vec2 delta_;
};

// Straight movement along delta plus one parabola per jump. frac is the progress inside the
// current jump, and 4 * frac * (1 - frac) peaks at 1 halfway. With 2 jumps, t = 0.25 gives frac
// 0.5 and the full height; t = 0.5 gives frac 0, back on the line. With 0 jumps the arc stays 0.
Vec2 jumpOffset(Vec2 delta, float height, int jumps, float t) {
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // fmod keeps the sign of its input, so a negative t would otherwise give a negative frac and
    // an arc below the line.
    if (frac < 0) frac += 1;
    return {delta.x * t, delta.y * t + height * 4 * frac * (1 - frac)};
}

class JumpByRun : public StackedMoveRun {
public:
    // A negative jump count is treated as 0, which leaves a plain straight move.
    JumpByRun(float s, Vec2 delta, float height, int jumps)
        : StackedMoveRun(s), delta_(delta), height_(height), jumps_(std::max(0, jumps)) {}
    Vec2 offset(float t) const override { return jumpOffset(delta_, height_, jumps_, t); }

private:
    Vec2 delta_;
    float height_;
    int jumps_;
};

class JumpToRun : public IntervalRun {
public:
    JumpToRun(float s, Vec2 to, float height, int jumps)
        : IntervalRun(s), to_(to), height_(height), jumps_(std::max(0, jumps)) {}
    void begin() override { from_ = target_->getPosition(); }
    // This sets absolute positions, so movement by others during the run is overwritten, unlike in
    // JumpByRun. At t = 1 the target itself is written, because adding the difference back to
    // from_ can miss it by a rounding error.
    void update(float t) override {
        // The arc is exactly 0 at t = 1, so the run ends on the target.
        target_->setPosition(t == 1.0f ? to_ : from_ + jumpOffset(to_ - from_, height_, jumps_, t));
    }

private:
    Vec2 to_, from_;
    float height_;
    int jumps_;
};

class ScaleToRun : public IntervalRun {
public:
    ScaleToRun(float s, float sx, float sy) : IntervalRun(s), toX_(sx), toY_(sy) {}
    void begin() override {
        fromX_ = target_->getScaleX();
        fromY_ = target_->getScaleY();
    }
    void update(float t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }

private:
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class ScaleByRun : public IntervalRun {
public:
    ScaleByRun(float s, float k) : IntervalRun(s), k_(k) {}
    void begin() override {
        fromX_ = target_->getScaleX();
        fromY_ = target_->getScaleY();
    }
    // The goal is the starting scale times k_, separately for each axis. From scale 2 with k_ 1.5
    // the goal is 3, and t = 0.5 gives 2.5.
    void update(float t) override { target_->setScale(lerp(fromX_, fromX_ * k_, t), lerp(fromY_, fromY_ * k_, t)); }

private:
    float k_, fromX_ = 1, fromY_ = 1;
};

class RotateToRun : public IntervalRun {
public:
    RotateToRun(float s, float deg) : IntervalRun(s), to_(deg) {}
    void begin() override { from_ = target_->getRotation(); }
    // Plain interpolation of the numbers, with no search for the shorter way round: from 350 to 10
    // it turns back through 180.
    void update(float t) override { target_->setRotation(lerp(from_, to_, t)); }

private:
    float to_, from_ = 0;
};

class RotateByRun : public IntervalRun {
public:
    RotateByRun(float s, float deg) : IntervalRun(s), delta_(deg) {}
    void begin() override { start_ = last_ = target_->getRotation(); }
    void update(float t) override {
        // Same bookkeeping as in StackedMoveRun, for an angle: turns made by others since the last
        // update go into start_ and are kept.
        start_ += target_->getRotation() - last_;
        last_ = start_ + delta_ * t;
        target_->setRotation(last_);
    }

private:
    float delta_, start_ = 0, last_ = 0;
};

class FadeToRun : public IntervalRun {
public:
    // The goal is clamped here, while values in between are clamped in toByte, since t may
    // overshoot.
    FadeToRun(float s, float o) : IntervalRun(s), to_(std::clamp(o, 0.0f, 255.0f)) {}
    void begin() override { from_ = target_->getOpacity(); }
    // Interpolated in float and rounded only when written, so rounding does not build up: from 255
    // to 0, t = 0.5 gives 127.5 and writes 128.
    void update(float t) override { target_->setOpacity(toByte(lerp(from_, to_, t))); }

private:
    float to_, from_ = 255;
};

class TintToRun : public IntervalRun {
public:
    TintToRun(float s, Color3B c) : IntervalRun(s), to_(c) {}
    void begin() override { from_ = target_->getColor(); }
    // The three channels are interpolated and clamped separately.
    void update(float t) override {
        target_->setColor({toByte(lerp(from_.r, to_.r, t)), toByte(lerp(from_.g, to_.g, t)),
                           toByte(lerp(from_.b, to_.b, t))});
    }

private:
    Color3B to_, from_;
};

// A step that takes no time.
class InstantRun : public ActionRun {
public:
    float advance(float dt) override {
        if (!done_) {
            // Set before run(), so a callback that leads back into advance() cannot trigger the
            // step twice.
            done_ = true;
            run();
        }
        // The whole dt is handed back, as the step used none of it.
        return dt;
    }
    bool done() const override { return done_; }

protected:
    virtual void run() = 0;

private:
    bool done_ = false;
};

// For runs that need no arguments: Run must be default constructible. CallFunc has its own action
// class because its run needs the function.
template <class Run>
class InstantAction : public Action {
public:
    std::unique_ptr<ActionRun> instantiate() const override { return std::make_unique<Run>(); }
};

class ShowRun : public InstantRun {
    void run() override { target_->setVisible(true); }
};

class HideRun : public InstantRun {
    void run() override { target_->setVisible(false); }
};

class RemoveRun : public InstantRun {
    // A node without a parent is a scene (or not in the tree at all): nothing to remove from.
    void run() override {
        // The parent is checked when the step runs, so a node that was already taken out earlier
        // is left alone.
        if (target_->getParent()) target_->removeFromParent(true);
    }
};

class CallFuncRun : public InstantRun {
public:
    // The run keeps its own copy of the function, so it does not depend on the action staying
    // alive.
    explicit CallFuncRun(const std::function<void()>& fn) : fn_(fn) {}
    void run() override {
        // An empty function is allowed and does nothing.
        if (fn_) guarded("action callback", fn_);
    }

private:
    std::function<void()> fn_;
};

class CallFunc : public Action {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    // Each run copies the stored function, so state held by value inside a callable starts afresh
    // each time.
    std::unique_ptr<ActionRun> instantiate() const override { return std::make_unique<CallFuncRun>(fn_); }

private:
    std::function<void()> fn_;
};

}  // namespace

// The timed factories pass their values through makeTimed, which later calls the run's constructor
// with the seconds first and then the values in this order. Negative seconds become 0.
ActionPtr makeDelay(float seconds) { return makeTimed<DelayRun>(seconds); }
ActionPtr makeMoveTo(float seconds, Vec2 to) { return makeTimed<MoveToRun>(seconds, to); }
ActionPtr makeMoveBy(float seconds, Vec2 delta) { return makeTimed<MoveByRun>(seconds, delta); }
ActionPtr makeScaleTo(float seconds, float sx, float sy) { return makeTimed<ScaleToRun>(seconds, sx, sy); }
ActionPtr makeScaleBy(float seconds, float k) { return makeTimed<ScaleByRun>(seconds, k); }
ActionPtr makeRotateTo(float seconds, float degrees) { return makeTimed<RotateToRun>(seconds, degrees); }
ActionPtr makeRotateBy(float seconds, float degrees) { return makeTimed<RotateByRun>(seconds, degrees); }
ActionPtr makeFadeTo(float seconds, float opacity) { return makeTimed<FadeToRun>(seconds, opacity); }
ActionPtr makeTintTo(float seconds, Color3B color) { return makeTimed<TintToRun>(seconds, color); }
ActionPtr makeJumpTo(float seconds, Vec2 to, float height, int jumps) {
    return makeTimed<JumpToRun>(seconds, to, height, jumps);
}
ActionPtr makeJumpBy(float seconds, Vec2 delta, float height, int jumps) {
    return makeTimed<JumpByRun>(seconds, delta, height, jumps);
}

ActionPtr makeShow() { return std::make_shared<InstantAction<ShowRun>>(); }
ActionPtr makeHide() { return std::make_shared<InstantAction<HideRun>>(); }
ActionPtr makeRemove() { return std::make_shared<InstantAction<RemoveRun>>(); }
ActionPtr makeCallFunc(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }

}  // namespace eng
