// The leaf handicraft's speed: the whole road from "select" back to "select" without drawing
// (the goal is at least 200 times faster than real time; "speedup" is simulated seconds per
// second), a drawn frame of the meadow (22 trees, falling leaves, nine leaves, the butterfly)
// and a drawn frame of the flower stage (popup and clip, the figure with 15 leaves and 5
// flowers, the bar, the heroine), each on the headless context (the goal is at most 8 ms).
#include <benchmark/benchmark.h>


#include <string>

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "tests/play/LeafRoad.h"
#include "bench/BenchGame.h"

namespace {

using benchkit::Game;

void BM_LeafPlaythrough(benchmark::State& state) {
    Game game;
    double simulated = 0;
    bool tick = true;
    for (auto _ : state) {
        eng::Director::reset();
        eng::rng().seed(7);
        host::game().clearEntries();
        leafroad::Road road;
        const uint64_t before = eng::Director::get().frames();
        if (!road.play({.skirtTick = tick, .bandTick = tick})) {
            state.SkipWithError(("the play stopped: " + road.failure).c_str());
            return;
        }
        tick = !tick;
        simulated += static_cast<double>(eng::Director::get().frames() - before) * leafroad::Road::kFrame;
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_LeafMeadowFrame(benchmark::State& state) {
    Game game;
    eng::Director::reset();
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("manualcollect");
    leafroad::Road road;
    road.advance(0.1f);
    auto* m = leafroad::Road::layer<manualcollect::Main>();
    // The first guide is up: the basket, the leaves, the falling leaves in the air.
    if (!m || !road.until([&] { return m->stage() == manualcollect::Stage::FirstGuide; }, 15, "first guide")) {
        state.SkipWithError("the basket did not come");
        return;
    }
    road.advance(3);
    benchkit::drawFrames(state, *gl, [&] { road.step(); });
    gl.reset();
    eng::Director::reset();
}

void BM_LeafFlowerFrame(benchmark::State& state) {
    Game game;
    eng::Director::reset();
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("manualskirt", {.stage = 2});
    leafroad::Road road;
    road.advance(0.1f);
    auto* m = leafroad::Road::layer<manualskirt::Main>();
    if (!m || !road.until([&] { return m->stage() == manualskirt::Stage::Flowers; }, 20, "flower bar")) {
        state.SkipWithError("the flower bar did not open");
        return;
    }
    // Four flowers on (the fifth would finish the stage) and one more on a spot again: the
    // figure holds 15 leaves and its flowers, the bar stays.
    for (int s = 1; s <= 4; ++s) {
        auto* it = road.skirtItem<manualskirt::Flower>(1 + (s - 1) % 3);
        const eng::Vec2 target = dv::chain(m->_framePobo->_flowerLines[static_cast<size_t>(s) - 1]).worldpoint();
        road.drag(leafroad::Road::center(it), target - eng::Vec2{0, it->ch() / 2});
        road.advance(0.6f);
    }
    benchkit::drawFrames(state, *gl, [&] { road.step(); });
    gl.reset();
    eng::Director::reset();
}

}  // namespace

BENCHMARK(BM_LeafPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LeafMeadowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LeafFlowerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
