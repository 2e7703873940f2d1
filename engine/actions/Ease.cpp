/*
 * Reshapes the progress of a timed run. EaseAction wraps the inner run in an EaseRun, which keeps
 * the clock itself and passes each progress value through easeValue before giving it to the inner
 * run's update().
 */
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/actions/IntervalRun.h"

namespace eng {

float defaultEaseRate(Ease e) {
    switch (e) {
        case Ease::ElasticIn:
        case Ease::ElasticOut: return 0.3f;
        default: return 2.0f;
    }
}

float easeValue(Ease e, float t, float rate) {
    if (rate <= 0) rate = defaultEaseRate(e);
    switch (e) {
        case Ease::BackOut: {
            // Sets the size of the overshoot: at t = 0.5 the curve is already at about 1.088, then
            // it comes back to 1.
            constexpr float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        // The end is returned exactly because the float cosine of a quarter turn is not quite 0,
        // and some runs compare t with 1.0f to land on their target.
        case Ease::SineIn: return t == 1.0f ? 1.0f : 1 - std::cos(t * kPi / 2);
        case Ease::SineOut: return std::sin(t * kPi / 2);
        case Ease::SineInOut: return t == 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1);
        case Ease::In: return std::pow(t, rate);
        case Ease::Out: return std::pow(t, 1 / rate);
        case Ease::InOut: {
            // The second half mirrors the first: with rate 2, t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            float u = t * 2;
            if (u < 1) return 0.5f * std::pow(u, rate);
            return 1 - 0.5f * std::pow(2 - u, rate);
        }
        case Ease::ElasticIn: {
            // The formula leaves a small remainder at one end of the range (about 0.001), so both
            // ends are returned as they are.
            if (t == 0.0f || t == 1.0f) return t;
            float u = t - 1;
            return -std::pow(2.0f, 10 * u) * std::sin((u - rate / 4) * 2 * kPi / rate);
        }
        case Ease::ElasticOut: {
            if (t == 0.0f || t == 1.0f) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t - rate / 4) * 2 * kPi / rate) + 1;
        }
    }
    return t;
}

namespace {

class EaseRun : public IntervalRun {
public:
    // The base is initialised before the members, so the duration is read while inner still owns
    // the run.
    EaseRun(std::unique_ptr<IntervalRun> inner, Ease e, float rate)
        : IntervalRun(inner->duration()), inner_(std::move(inner)), ease_(e), rate_(rate) {}
    void start(Node* target) override {
        // The inner run records its start state here. Its own advance() is never called; only
        // update() drives it.
        inner_->start(target);
        IntervalRun::start(target);
    }
    void update(float t) override { inner_->update(easeValue(ease_, t, rate_)); }
    void stop() override { inner_->stop(); }

private:
    std::unique_ptr<IntervalRun> inner_;
    Ease ease_;
    float rate_;
};

class EaseAction : public Action {
public:
    EaseAction(Ease e, ActionPtr inner, float rate) : ease_(e), inner_(std::move(inner)), rate_(rate) {}
    float duration() const override { return inner_->duration(); }
    std::unique_ptr<ActionRun> instantiate() const override {
        std::unique_ptr<ActionRun> run = inner_->instantiate();
        // Only an IntervalRun has an update() to remap; other runs are returned uneased. release()
        // hands ownership to the new unique_ptr, so the run has one owner throughout.
        if (auto* timed = dynamic_cast<IntervalRun*>(run.get())) {
            run.release();
            return std::make_unique<EaseRun>(std::unique_ptr<IntervalRun>(timed), ease_, rate_);
        }
        return run;
    }

private:
    Ease ease_;
    ActionPtr inner_;
    float rate_;
};

}  // namespace

ActionPtr makeEase(Ease e, ActionPtr action, float rate) {
    if (!action) return nullptr;
    return std::make_shared<EaseAction>(e, std::move(action), rate);
}

}  // namespace eng
