// The hot spring's speed.
//   WholeRoad: the whole playthrough (select, intro, arrival, a bath item, two towels, two
//     eggs, two pours, the eating and the closing, back to select) without drawing; the
//     counter xRealTime is simulated seconds per second of wall time. Goal: at least 200.
//   PoolAfterPetalsFrame: one drawn frame of the pool after the petals (both shaded waters,
//     snow, steam, ten floating petals) on the headless GL ES context. Goal: at most 8 ms.
//   EggPopupFrame: one drawn frame of the egg popup over the pool (waters, steam, snow, the
//     six eggs in the sieve, their steam). Goal: at most 8 ms.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "engine/Director.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "tests/play/ThermaRoad.h"
#include "bench/BenchGame.h"

namespace {

using benchkit::Game;

void WholeRoad(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int errors = 0;
        {
            Game game(errors);
            thermaplay::Road road;
            state.ResumeTiming();
            const bool done = road.play(static_cast<int>(state.iterations() % 3) + 1);
            state.PauseTiming();
            simulated += road.simulated;
            if (!done) state.SkipWithError(("the road got stuck: " + road.failure).c_str());
        }
        if (errors) state.SkipWithError("the error handler was called");
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["xRealTime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(WholeRoad)->Unit(benchmark::kMillisecond)->Iterations(6);

// Draws frames of whatever the road has reached, stepping the play between them untimed.
void drawFrames(benchmark::State& state, eng::Headless& gl, thermaplay::Road& road) {
    auto& r = *gl.renderer;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();  // count the rasterising, not only the queuing
        state.PauseTiming();
        road.step();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = r.stats().drawCalls;
    state.counters["quads"] = r.stats().quads;
}

void PoolAfterPetalsFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = eng::Headless::create(1024, 768);
    if (!gl) {
        state.SkipWithError("no headless GL ES 2.0 context");
        return;
    }
    thermaplay::Road road;
    if (!(road.fromSelect() && road.arrive() && road.dropItem(1))) {
        state.SkipWithError(("the road got stuck: " + road.failure).c_str());
        return;
    }
    road.advance(3.2f);  // the ten petals float; the towel popup opens 1.4 s later
    drawFrames(state, *gl, road);
    if (errors) state.SkipWithError("the error handler was called");
}
BENCHMARK(PoolAfterPetalsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(80);

void EggPopupFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = eng::Headless::create(1024, 768);
    if (!gl) {
        state.SkipWithError("no headless GL ES 2.0 context");
        return;
    }
    thermaplay::Road road;
    if (!(road.enter({.stage = 3}) && road.arrive() && road.toSieve())) {
        state.SkipWithError(("the road got stuck: " + road.failure).c_str());
        return;
    }
    drawFrames(state, *gl, road);
    if (errors) state.SkipWithError("the error handler was called");
}
BENCHMARK(EggPopupFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
