#pragma once
// An action over time whose runs are made from the stored arguments: Run(seconds, args...).
// Used by the verb, path and frame files; callers use the factories in Actions.h.
#include <memory>
#include <tuple>

#include "engine/actions/IntervalRun.h"

namespace eng {

template <class Run, class... Args>
class TimedAction : public Action {
public:
    explicit TimedAction(float seconds, Args... args) : seconds_(seconds > 0 ? seconds : 0), args_(std::move(args)...) {}
    [[nodiscard]] float duration() const override { return seconds_; }
    [[nodiscard]] std::unique_ptr<ActionRun> instantiate() const override {
        return std::apply([this](const auto&... a) { return std::make_unique<Run>(seconds_, a...); }, args_);
    }

private:
    float seconds_;
    std::tuple<Args...> args_;
};

template <class Run, class... Args>
ActionPtr makeTimed(float seconds, Args... args) {
    return std::make_shared<TimedAction<Run, Args...>>(seconds, std::move(args)...);
}

}  // namespace eng
