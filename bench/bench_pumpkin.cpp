// The pumpkin dish's speed.
//   CookingFrame: one frame of the steaming scene at full steam (bubbles, puffs, drops under
//     the lid, steam at both sides, the flame, the steam particle; the strong rattle), drawn
//     on the headless GL ES context at 1024 x 768. Goal: at most 8 ms.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/game_init.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "host/TrackBack.h"
#include "tests/play/PumpkinRoad.h"

namespace {

namespace fs = std::filesystem;

// A fresh game as the test fixture makes it: pictures from the manifest, a store of its own,
// the error handler counting into `errors`.
struct Game {
    explicit Game(int& errors) {
        eng::Director::reset();
        eng::rng().seed(20240611);
        eng::setLogSink([](const std::string&) {});
        auto& tc = eng::TextureCache::get();
        tc.clear();
        tc.setSearchPaths({std::string(AW_SOURCE_DIR) + "/src", std::string(AW_SOURCE_DIR) + "/res"});
        tc.loadManifests(std::string(AW_SOURCE_DIR) + "/res");
        std::string tmpl = (fs::temp_directory_path() / "awbench-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) store = made;
        host::settings() = host::defaults();
        host::settings().PATH_STORE_APP = store.string();
        host::apply(host::settings());
        host::game().clearEntries();
        host::trackBackSinks() = host::TrackBackSinks{};
        host::installTrackBack();
        host::trackBackSinks().crashReporter = [&errors](const std::string&, const std::string&) { ++errors; };
        app::gameInit();
    }
    ~Game() {
        eng::Director::reset();
        host::trackBackSinks() = host::TrackBackSinks{};
        std::error_code ec;
        if (!store.empty()) fs::remove_all(store, ec);
    }
    fs::path store;
};

void CookingFrame(benchmark::State& state) {
    int errors = 0;
    Game game(errors);
    auto gl = eng::Headless::create(1024, 768);
    if (!gl) {
        state.SkipWithError("no headless GL ES 2.0 context");
        return;
    }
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
    auto& r = *gl->renderer;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();  // count the rasterising, not only the queuing
        state.PauseTiming();
        road.step();  // the bubbles, puffs, drops, steam and rattle go on
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = r.stats().drawCalls;
    state.counters["quads"] = r.stats().quads;
    if (errors) state.SkipWithError("the error handler was called");
    gl.reset();
}
BENCHMARK(CookingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
