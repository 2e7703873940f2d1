// Frame cost of the engine core: one 1/60 s step with many running actions and timers, and
// touch dispatch over many touchable nodes.
#include <benchmark/benchmark.h>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Framework.h"

namespace {

// An endless turn: the cheapest action that still touches its node every step.
class Spin : public eng::Action {
    class Run : public eng::ActionRun {
    public:
        float advance(float dt) override {
            target_->setRotation(target_->getRotation() + 90 * dt);
            return 0;
        }
        bool done() const override { return false; }
    };

public:
    std::unique_ptr<eng::ActionRun> instantiate() const override { return std::make_unique<Run>(); }
};

void StepWithActionsAndTimers(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    eng::Director::reset();
    auto& d = eng::Director::get();
    auto scene = std::make_shared<dv::Scene>();
    d.runWithScene(scene);
    auto spin = std::make_shared<Spin>();
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        auto n = dv::D::img();
        n->to(scene).p(static_cast<float>(i % 1024), static_cast<float>(i % 768));
        n->runAction(spin);
    }
    int ticks = 0;
    for (int i = 0; i < 100; ++i) d.scheduler().schedule([&ticks](float) { ++ticks; }, 0.01f * static_cast<float>(i % 10));
    for (auto _ : state) d.step(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    eng::Director::reset();
    eng::setLogSink({});
}
BENCHMARK(StepWithActionsAndTimers)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Every node is bound; the finger lands where only the lowest one is hit, so a touch walks
// past all the others before it is claimed.
void TouchDispatchOverTouchableNodes(benchmark::State& state) {
    eng::setLogSink([](const std::string&) {});
    eng::Director::reset();
    auto& d = eng::Director::get();
    auto scene = std::make_shared<dv::Scene>();
    d.runWithScene(scene);
    struct Target : dv::Node {
        Target() { bindTouch(); setContentSize({40, 40}); }
        dv::TouchBegan onTouchBegan(float, float) override { return true; }
    };
    const int nodes = static_cast<int>(state.range(0));
    for (int i = 0; i < nodes; ++i) {
        auto n = std::make_shared<Target>();
        float x = i == 0 ? 10 : 100 + static_cast<float>((i * 37) % 900);
        n->to(scene, i % 7).p(x, static_cast<float>((i * 53) % 700) + (i == 0 ? 0 : 60));
    }
    eng::TouchDispatcher& touch = d.touch();
    // The time shown is that of one touch-down, the costly event (a move or lift goes
    // straight to the claiming node); the lift only frees the node for the next round.
    for (auto _ : state) {
        touch.dispatch({1, eng::TouchPhase::Began, {20, 20}}, scene.get());
        state.PauseTiming();
        touch.dispatch({1, eng::TouchPhase::Ended, {22, 22}}, scene.get());
        state.ResumeTiming();
    }
    eng::Director::reset();
    eng::setLogSink({});
}
BENCHMARK(TouchDispatchOverTouchableNodes)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
