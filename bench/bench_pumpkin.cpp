// The pumpkin dish's speed.
//   CookingFrame: one frame of the steaming scene at full steam (bubbles, puffs, drops under
//     the lid, steam at both sides, the flame, the steam particle; the strong rattle), drawn
//     on the headless GL ES context at 1024 x 768. Goal: at most 8 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Director.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "tests/play/PumpkinRoad.h"
#include "bench/BenchGame.h"

namespace {

using benchkit::Game;

void CookingFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("pumpkincook");
    pumpkinroad::Road road;
    road.step();
    // The plate into the pot, the lid on, the fire lit and burning past tick 8.
    road.advance(0.6f);
    auto* m = pumpkinroad::Road::cooker();
    auto* plate = m ? pumpkinroad::Road::live(m->_plate) : nullptr;
    auto* zone = m ? pumpkinroad::Road::live(m->_mask) : nullptr;
    if (!plate || !zone) {
        state.SkipWithError("no plate or drop zone");
        return;
    }
    road.drag(pumpkinroad::Road::center(plate), pumpkinroad::Road::center(zone), 8);
    road.advance(1.6f);
    if (!road.pressSwitch()) {
        state.SkipWithError(("the switch: " + road.failure).c_str());
        return;
    }
    road.advance(4.3f);
    if (m->ticks() < 8) {
        state.SkipWithError("not at full steam");
        return;
    }
    // The bubbles, puffs, drops, steam and rattle go on between the frames.
    benchkit::drawFrames(state, *gl, [&] { road.step(); });
    if (errors) state.SkipWithError("the error handler was called");
    gl.reset();
}
BENCHMARK(CookingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
