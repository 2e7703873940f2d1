#include "engine/actions/IntervalRun.h"

namespace eng {

void IntervalRun::start(Node* target) {
    ActionRun::start(target);
    begin();
}

float IntervalRun::advance(float dt) {
    if (done_) return dt;
    if (dt < 0) dt = 0;
    // Also covers a duration of 0: nothing is left, so the branch that divides by the duration is
    // not taken. With 0.05 s left and dt = 0.1, the rest is 0.05.
    double left = duration_ - elapsed_;
    if (dt < left - kTimeEpsilon) {
        elapsed_ += dt;
        update(static_cast<float>(elapsed_ / duration_));
        return 0;
    }
    elapsed_ = duration_;
    done_ = true;
    update(1.0f);
    double rest = dt - left;
    return rest > 0 ? static_cast<float>(rest) : 0.0f;
}

}  // namespace eng
