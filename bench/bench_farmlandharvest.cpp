// The rice harvest's speed.
//   WholeRoad: the whole playthrough (select, intro, three rows, dump, zoom, raking, drying,
//     cheer, interstitial, riceshelling) without drawing; xRealTime is simulated seconds per
//     second of wall time. Goal: at least 200.
//   HarvestFrame: one drawn frame of the harvest stage (30 swaying plants, scenery, harvester,
//     particles) on the headless GL ES context at 1024 x 768, also in the frames where a row's
//     plants resume their sway (a new program each). Goal: at most 8 ms.
//   DryingFrame: one drawn frame of the drying stage (both mat textures, sun, rays, particles,
//     bar). Goal: at most 8 ms.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "engine/Director.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "tests/play/RiceRoad.h"
#include "bench/BenchGame.h"

namespace {

using benchkit::Game;

void WholeRoad(benchmark::State& state) {
    benchkit::timePlays(state, [](int64_t i) {
        ricekit::RiceRoad road;
        const bool done = road.play(i % 2 == 0);
        return benchkit::Played{done, road.simulated, road.failure};
    });
}
BENCHMARK(WholeRoad)->Unit(benchmark::kMillisecond)->Iterations(6);

void HarvestFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("farmlandharvest");
    ricekit::RiceRoad road;
    if (!road.wait([] { auto* m = ricekit::RiceRoad::main(); return m && m->stage() == farmlandharvest::Stage::Harvest; }, 25,
                   "the harvest")) {
        state.SkipWithError(road.failure.c_str());
        return;
    }
    auto* m = ricekit::RiceRoad::main();
    m->harvester()->harvesterRice();  // the harvest particle too
    auto& r = *gl->renderer;
    int frame = 0;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();
        state.PauseTiming();
        // Every 30th frame the row's plants are drawn in and resume with new programs.
        if (++frame % 30 == 0) {
            for (auto& plant : m->_rice[0]) plant->absorb();
            m->riceBackBreath();
        }
        road.step();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = r.stats().drawCalls;
    if (errors) state.SkipWithError("the error handler was called");
    gl.reset();
}
BENCHMARK(HarvestFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void DryingFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("farmlandharvest", {.isSpread = true});
    ricekit::RiceRoad road;
    road.step();
    auto landed = [] {
        auto* m = ricekit::RiceRoad::main();
        auto* sun = m ? m->drying().sunNode() : nullptr;
        return sun && sun->_canTouch;
    };
    if (!road.rake() || !road.wait(landed, 8, "the sun")) {
        state.SkipWithError(road.failure.c_str());
        return;
    }
    auto* m = ricekit::RiceRoad::main();
    const auto at = ricekit::RiceRoad::center(m->drying().sunNode());
    ricekit::RiceRoad::down(0, at);  // held: the sun shines, the bar fills
    road.advance(1);
    auto& r = *gl->renderer;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();
        state.PauseTiming();
        road.step();
        if (auto* bar = m->drying().progressBar(); bar && bar->_times > 5.5) bar->_times = 4;  // stay in the drying
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = r.stats().drawCalls;
    if (errors) state.SkipWithError("the error handler was called");
    gl.reset();
}
BENCHMARK(DryingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
