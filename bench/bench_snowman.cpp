// The snowman's speed: the whole play from "select" to the hand-back without drawing, cold (a
// first play: every picture read anew) and warm (the pictures kept from the play before); the
// goal is at least 200 times faster than real time, the counter "speedup" is simulated seconds
// per second; and one drawn frame of the decoration stage on the headless context (the goal is
// at most 12 ms).
#include <benchmark/benchmark.h>


#include <string>

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "tests/play/SnowmanDriver.h"
#include "bench/BenchGame.h"

namespace {

using benchkit::Game;

// Arg 1 (warm): the picture cache kept from the play before, as in a second play in the same
// process. Arg 0 (cold): the cache emptied and the manifests read again before each play
// (untimed), so every picture is read and decoded as in a first play in a new process.
void BM_SnowmanPlaythrough(benchmark::State& state) {
    Game game;
    const bool warm = state.range(0) != 0;
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) {
            auto& tc = eng::TextureCache::get();
            tc.clear();
            tc.loadManifests(std::string(AW_SOURCE_DIR) + "/res");
        }
        eng::Director::reset();
        eng::rng().seed(7);
        host::game().clearEntries();
        state.ResumeTiming();
        snowplay::Driver play;
        const uint64_t before = eng::Director::get().frames();
        if (!play.play()) {
            state.SkipWithError(("the play stopped: " + play.failure).c_str());
            return;
        }
        simulated += static_cast<double>(eng::Director::get().frames() - before) * snowplay::Driver::kFrame;
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_SnowmanDecorationFrame(benchmark::State& state) {
    Game game;
    eng::Director::reset();
    auto gl = benchkit::headless(state);
    if (!gl) return;
    // The decoration in full swing: both balls on, a face on the snowman, the next bar in,
    // the tick button and the falling snow.
    host::game().enterScene("snowman", {.quickType = 5});
    snowplay::Driver play;
    play.advance(0.1f);
    snowman::Main* m = snowplay::Driver::main();
    if (!m || !play.until([&] { return m->decoration().bar() && !m->decoration().bar()->_touchLock; }, 5, "face bar")) {
        state.SkipWithError("the face bar did not open");
        return;
    }
    benchkit::drawFrames(state, *gl, [&] { play.step(); });
    gl.reset();
    eng::Director::reset();
}

}  // namespace

BENCHMARK(BM_SnowmanPlaythrough)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SnowmanDecorationFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
