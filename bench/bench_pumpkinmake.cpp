// The pumpkin batter and oven scenes' speed.
//   WholeRoad: "pumpkinmake" and "pumpkinoven" as a child plays them (ingredients, egg, whisk,
//     crusts, one held pour, sprinkles, four slices, back to select) without drawing; the
//     counter xRealTime is simulated seconds per second of wall time. Goal: at least 200.
//   StirringFrame: one frame of the whisking (the bowl shaking, the batter frames, the
//     particles, the whisk) drawn on the headless GL ES context at 1024 x 768. Goal: at most 8 ms.
//   SprinkleFrame: one frame of the sprinkle stage with 80 landed and 30 falling sprinkles.
//     Goal: at most 8 ms.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "app/common/layer/PhysicsLayer.h"
#include "tests/play/PumpkinBakeRoad.h"
#include "tests/play/PumpkinRoad.h"
#include "bench/BenchGame.h"

namespace {

using bakeroad::BakeRoad;
using benchkit::Game;
using eng::Vec2;

void WholeRoad(benchmark::State& state) {
    benchkit::timePlays(state, [](int64_t) {
        common::CUTCOUNT = 1;
        pumpkinroad::Road first;
        BakeRoad road;
        const bool done = first.enterFromSelect() && first.handle() && first.cook() && road.make(true) && road.feed();
        return benchkit::Played{done, first.simulated + road.simulated, first.failure + road.failure};
    });
}
BENCHMARK(WholeRoad)->Unit(benchmark::kMillisecond)->Iterations(6);

void StirringFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("pumpkinmake", {.stage = 3});
    BakeRoad road;
    road.advance(2.2f);
    auto* whisk = BakeRoad::agitator();
    if (!whisk) {
        state.SkipWithError("no whisk");
        return;
    }
    const Vec2 at = BakeRoad::center(whisk);
    BakeRoad::down(0, at);
    road.advance(1);
    auto& r = *gl->renderer;
    int f = 0;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();
        state.PauseTiming();
        // The finger goes on stirring; a new hold before the batter is done.
        ++f;
        BakeRoad::move(0, at + Vec2{f % 20 < 10 ? 40.0f : -40.0f, 0});
        road.step();
        if (whisk->_time > 50) {
            BakeRoad::up(0, at);
            road.step();
            whisk->_time = 10;
            BakeRoad::down(0, at);
            road.step();
        }
        state.ResumeTiming();
    }
    state.counters["quads"] = r.stats().quads;
    if (errors) state.SkipWithError("the error handler was called");
    gl.reset();
}
BENCHMARK(StirringFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void SprinkleFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("pumpkinmake", {.stage = 5});
    BakeRoad road;
    road.advance(3.5f);
    auto* main = BakeRoad::kitchen();
    auto* mould = BakeRoad::mould();
    auto* panel = BakeRoad::panel();
    if (!main || !mould || !panel) {
        state.SkipWithError("no sprinkle stage");
        return;
    }
    main->sprinkles().setMaxnum(1000);  // the pie is never done while the frame is measured
    // 80 landed: sprinkles over the four cups, let fall and counted.
    auto* bottle = BakeRoad::live(panel->_items->at(0));
    BakeRoad::down(0, BakeRoad::center(bottle));
    road.step();
    auto over = [&](int cup) {
        return bottle->p() + (BakeRoad::cupCentre(cup) + Vec2{0, pumpkinmake::Icing::kDrop} - bottle->_node->worldpoint());
    };
    auto landed = [&] {
        int n = 0;
        for (auto& c : mould->_nodes) n += c->_icingNum;
        return n;
    };
    for (int k = 0; landed() < 80 && k < 600; ++k) {
        BakeRoad::move(0, over(1 + (k / 8) % 4) + Vec2{k % 2 ? 3.0f : -3.0f, 0});
        road.step();
        road.step();
    }
    road.advance(0.4f);
    auto& r = *gl->renderer;
    int k = 0, falling = 0;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();
        state.PauseTiming();
        // About 30 falling: a batch of three every other frame, each falling 0.35 s.
        ++k;
        BakeRoad::move(0, over(1 + (k / 8) % 4) + Vec2{k % 2 ? 3.0f : -3.0f, 0});
        road.step();
        // The pie keeps its 80: the oldest landed sprinkles beyond them go.
        std::vector<eng::Node*> onPie;
        for (auto& c : mould->getChildren())
            if (c->getClassName() == "Icing") onPie.push_back(c.get());
        for (size_t i = 0; i + 80 < onPie.size(); ++i) onPie[i]->removeFromParent(true);
        falling = 0;
        for (auto& c : main->getChildren())
            if (c->getClassName() == "Icing") ++falling;
        state.ResumeTiming();
    }
    state.counters["falling"] = falling;
    state.counters["onPie"] = [&] {
        int n = 0;
        for (auto& c : mould->getChildren()) n += c->getClassName() == "Icing";
        return n;
    }();
    state.counters["quads"] = r.stats().quads;
    if (errors) state.SkipWithError("the error handler was called");
    gl.reset();
}
BENCHMARK(SprinkleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
