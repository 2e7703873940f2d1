// The hot spring's speed.
//   WholeRoad: the whole playthrough (select, intro, arrival, a bath item, two towels, two
//     eggs, two pours, the eating and the closing, back to select) without drawing; the
//     counter xRealTime is simulated seconds per second of wall time. Goal: at least 200.
//   PoolAfterPetalsFrame: one drawn frame of the pool after the petals (both shaded waters,
//     snow, steam, ten floating petals) on the headless GL ES context. Goal: at most 8 ms.
//   EggPopupFrame: one drawn frame of the egg popup over the pool (waters, steam, snow, the
//     six eggs in the sieve, their steam). Goal: at most 8 ms.
#include <benchmark/benchmark.h>


#include <string>

#include "engine/Director.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "tests/play/ThermaRoad.h"
#include "bench/BenchGame.h"

namespace {

using benchkit::Game;

void WholeRoad(benchmark::State& state) {
    benchkit::timePlays(state, [](int64_t i) {
        thermaplay::Road road;
        const bool done = road.play(static_cast<int>(i % 3) + 1);
        return benchkit::Played{done, road.simulated, road.failure};
    });
}
BENCHMARK(WholeRoad)->Unit(benchmark::kMillisecond)->Iterations(6);

void PoolAfterPetalsFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    thermaplay::Road road;
    if (!(road.fromSelect() && road.arrive() && road.dropItem(1))) {
        state.SkipWithError(("the road got stuck: " + road.failure).c_str());
        return;
    }
    road.advance(3.2f);  // the ten petals float; the towel popup opens 1.4 s later
    benchkit::drawFrames(state, *gl, [&] { road.step(); });
    if (errors) state.SkipWithError("the error handler was called");
}
BENCHMARK(PoolAfterPetalsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(80);

void EggPopupFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    thermaplay::Road road;
    if (!(road.enter({.stage = 3}) && road.arrive() && road.toSieve())) {
        state.SkipWithError(("the road got stuck: " + road.failure).c_str());
        return;
    }
    benchkit::drawFrames(state, *gl, [&] { road.step(); });
    if (errors) state.SkipWithError("the error handler was called");
}
BENCHMARK(EggPopupFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
