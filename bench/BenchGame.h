#pragma once
// The game set up for a benchmark as the tests set it up: pictures from the res manifests, a
// store folder of its own (removed at the end), the settings' defaults, the module's init, the
// log dropped. Two forms:
//   benchkit::Game game(errors);  // as the test fixture: a fresh director, the seeded random
//                                 // numbers, no entries, the error handler counting into `errors`
//   benchkit::Game game;          // the plain set-up; the log sink is given back at the end
// and the loops every game benchmark shares:
//   benchkit::timePlays(state, [](int64_t i) { Road r; bool ok = r.play(); return Played{ok, r.simulated, r.failure}; });
//   auto gl = benchkit::headless(state);           // null (and the benchmark skipped) without GL
//   benchkit::drawFrames(state, *gl, [&] { road.step(); });
// and, for the renderer's own benchmarks without the game, a bare context:
//   benchkit::BareGl gl(state);                    // false (and the benchmark skipped) without GL
//   if (!gl) return;
#include <stdlib.h>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_init.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "host/TrackBack.h"

namespace benchkit {

class Game {
public:
    explicit Game(int& errors) : counting_(true) {
        eng::Director::reset();
        eng::rng().seed(20240611);
        setUp();
        host::game().clearEntries();
        host::trackBackSinks() = host::TrackBackSinks{};
        host::installTrackBack();
        host::trackBackSinks().crashReporter = [&errors](const std::string&, const std::string&) { ++errors; };
        app::gameInit();
    }
    Game() {
        setUp();
        app::gameInit();
    }
    ~Game() {
        eng::Director::reset();
        if (counting_) host::trackBackSinks() = host::TrackBackSinks{};
        std::error_code ec;
        if (!store_.empty()) std::filesystem::remove_all(store_, ec);
        if (!counting_) eng::setLogSink({});
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    [[nodiscard]] const std::filesystem::path& store() const { return store_; }

private:
    // The log dropped, the pictures, the store folder and the settings pointing at it.
    void setUp() {
        eng::setLogSink([](const std::string&) {});
        auto& tc = eng::TextureCache::get();
        tc.clear();
        tc.setSearchPaths({std::string(AW_SOURCE_DIR) + "/src", std::string(AW_SOURCE_DIR) + "/res"});
        tc.loadManifests(std::string(AW_SOURCE_DIR) + "/res");
        std::string tmpl = (std::filesystem::temp_directory_path() / "awbench-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) store_ = made;
        host::settings() = host::defaults();
        host::settings().PATH_STORE_APP = store_.string();
        host::apply(host::settings());
    }

    bool counting_ = false;
    std::filesystem::path store_;
};

// How one play went: reached its end or not, its simulated seconds, where it got stuck.
struct Played {
    bool done = false;
    double simulated = 0;
    std::string failure;
};

// Times whole plays without drawing, each in a fresh game (as the test fixture sets it up):
// `play(i)` walks the roads of play i. Counters: simulated_s per play and xRealTime, the
// simulated seconds per second of wall time. A stuck road or an error skips the benchmark.
template <class Play>
void timePlays(benchmark::State& state, Play play) {
    double simulated = 0;
    int64_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int errors = 0;
        {
            Game game(errors);
            state.ResumeTiming();
            const Played p = play(i++);
            state.PauseTiming();
            simulated += p.simulated;
            if (!p.done) state.SkipWithError(("the road got stuck: " + p.failure).c_str());
        }
        if (errors) state.SkipWithError("the error handler was called");
        state.ResumeTiming();
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
    state.counters["xRealTime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

// The headless GL ES context of the drawn-frame benchmarks (1024 x 768), or null with the
// benchmark skipped.
inline std::unique_ptr<eng::Headless> headless(benchmark::State& state) {
    auto gl = eng::Headless::create(1024, 768);
    if (!gl) state.SkipWithError("no headless GL ES 2.0 context");
    return gl;
}

// A fresh director and the headless context, with no game set up; at the end the director is
// reset while the context is still there, then the context goes.
class BareGl {
public:
    explicit BareGl(benchmark::State& state) {
        eng::Director::reset();
        gl_ = headless(state);
    }
    ~BareGl() {
        eng::Director::reset();
        gl_.reset();
    }
    BareGl(const BareGl&) = delete;
    BareGl& operator=(const BareGl&) = delete;

    explicit operator bool() const { return gl_ != nullptr; }
    eng::Headless* operator->() const { return gl_.get(); }
    eng::Headless& operator*() const { return *gl_; }

private:
    std::unique_ptr<eng::Headless> gl_;
};

// Times one drawn frame per iteration, rasterising included; `between` runs untimed after
// each frame (a step of the play). Counters: draw calls and quads of the last frame.
template <class Between>
void drawFrames(benchmark::State& state, eng::Headless& gl, Between between) {
    auto& r = *gl.renderer;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();
        state.PauseTiming();
        between();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = r.stats().drawCalls;
    state.counters["quads"] = r.stats().quads;
}

}  // namespace benchkit
