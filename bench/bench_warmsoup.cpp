// The warm soup activity's speed.
//   WholeRoad: the whole playthrough (select, intro, four foods, pours, flavours, stirring,
//     serving, back to select) without drawing, its two roads in turn; the counter xRealTime
//     is simulated seconds per second of wall time (xRealTime_road1 and _road2 for each road).
//     Goal: at least 200.
//   PotStageFrame: one frame of the pot stage with its 40 floating foods drawn on the headless
//     GL ES context at 1024 x 768. Goal: at most 12 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Director.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "tests/play/SoupRoad.h"
#include "bench/BenchGame.h"

namespace {

using benchkit::Game;

void WholeRoad(benchmark::State& state) {
    // The two roads in turn (flavours by tick, then the other way: SoupRoad::flavours), each timed
    // on its own as well as together.
    using Clock = std::chrono::steady_clock;
    double simulatedOf[2] = {0, 0}, secondsOf[2] = {0, 0};
    benchkit::timePlays(state, [&](int64_t i) {
        const int road = static_cast<int>(i % 2);
        soupkit::SoupRoad play;
        const auto start = Clock::now();
        const bool done = play.play(road == 0);
        secondsOf[road] += std::chrono::duration<double>(Clock::now() - start).count();
        simulatedOf[road] += play.simulated;
        return benchkit::Played{done, play.simulated, play.failure};
    });
    for (int road = 0; road < 2; ++road)
        if (secondsOf[road] > 0)
            state.counters["xRealTime_road" + std::to_string(road + 1)] = simulatedOf[road] / secondsOf[road];
}
BENCHMARK(WholeRoad)->Unit(benchmark::kMillisecond)->Iterations(6);

void PotStageFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = benchkit::headless(state);
    if (!gl) return;
    host::game().enterScene("warmsoupmake", {.quickIndex = 5});
    soupkit::SoupRoad road;
    road.step();
    if (!road.pourFourFoods()) {
        state.SkipWithError(("the pours got stuck: " + road.failure).c_str());
        return;
    }
    road.advance(1);
    auto* pot = soupkit::SoupRoad::live(soupkit::SoupRoad::kitchen()->_pot);
    if (!pot || pot->_foods.size() != 40) {
        state.SkipWithError("the pot does not hold 40 pieces");
        return;
    }
    // The bubbles, the pieces and the steam go on between the frames.
    benchkit::drawFrames(state, *gl, [&] { road.step(); });
    if (errors) state.SkipWithError("the error handler was called");
    gl.reset();
}
BENCHMARK(PotStageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
