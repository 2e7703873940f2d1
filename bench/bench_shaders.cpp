// The cost of the helper table's shaders in a frame: a full-screen 1024 x 768 iris mask and
// the wave shader on a 600 x 300 picture, against the same frame drawn with the default
// program. The goal is a shaded frame of at most 1.5 times the plain one; BM_ShadedOverPlain
// draws both in turn and reports the ratio.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/BenchGame.h"
#include "app/common/constant/PublicMethod.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/gfx/Placeholder.h"
#include "engine/render/Headless.h"
#include "framework/Node.h"

namespace {

eng::TexturePtr picture(const char* name, int w, int h, eng::Color4B c, const char* shape) {
    auto tex = std::make_shared<eng::Texture>();
    tex->name = name;
    tex->width = w;
    tex->height = h;
    tex->rgba = eng::makePlaceholder(name, w, h, c, shape).rgba;
    return tex;
}

// A room (full-screen background), a pot of soup and the loading cover over everything.
struct Frame {
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<dv::Sprite> soup;
    std::shared_ptr<dv::Sprite> mask;

    explicit Frame(bool shaded) {
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        auto room = std::make_shared<dv::Sprite>();
        room->setTexture(picture("bench/room.png", 1024, 768, {230, 200, 160, 255}, "rect"));
        room->to(scene.get(), 0).p(512, 384);
        soup = std::make_shared<dv::Sprite>();
        soup->setTexture(picture("bench/soup.png", 600, 300, {200, 150, 60, 230}, "ellipse"));
        soup->to(scene.get(), 1).p(512, 300);
        if (shaded) {
            mask = common::PMethod.loadMask({.imgPath = "loading/bg.png", .parent = scene});
            common::PMethod.of(mask)._follow.lock()->setScale(0.4f);
            common::PMethod.updateMask(mask);
            common::PMethod.shaderWave(soup, 0.01f, 2, 3, 0);
        } else {
            mask = dv::Sprite::create("loading/bg.png");
            mask->to(scene.get(), 5555).p(512, 384);
        }
        eng::Director::get().step(1.0f / 60);
    }
};

void drawOne(eng::GlRenderer& r) {
    eng::Director::get().step(1.0f / 60);
    r.renderFrame();
    glFinish();  // count the rasterising, not only the queuing
}

void BM_Frame(benchmark::State& state) {
    benchkit::BareGl gl(state);
    if (!gl) return;
    {
        Frame frame(state.range(0) != 0);
        drawOne(*gl->renderer);  // programs compile and pictures upload outside the timing
        for (auto _ : state) drawOne(*gl->renderer);
        state.counters["drawCalls"] = gl->renderer->stats().drawCalls;
    }
}

void BM_ShadedOverPlain(benchmark::State& state) {
    benchkit::BareGl gl(state);
    if (!gl) return;
    using Clock = std::chrono::steady_clock;
    double plain = 0, shaded = 0;
    for (auto _ : state) {
        for (bool withShaders : {false, true}) {
            state.PauseTiming();
            eng::Director::reset();
            Frame frame(withShaders);
            drawOne(*gl->renderer);
            state.ResumeTiming();
            auto start = Clock::now();
            for (int i = 0; i < 10; ++i) drawOne(*gl->renderer);
            double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            (withShaders ? shaded : plain) += seconds;
        }
    }
    state.counters["ratio"] = plain > 0 ? shaded / plain : 0;
    state.counters["plainMs"] = benchmark::Counter(plain * 1000 / 10, benchmark::Counter::kAvgIterations);
    state.counters["shadedMs"] = benchmark::Counter(shaded * 1000 / 10, benchmark::Counter::kAvgIterations);
}

// 30 swaying plants: 30 sprites on the wave shader, each given a fresh shader object before the
// timed frame (as plants that resume their sway), against the same frame with one fresh object
// shared by all 30. Objects of the same sources share one linked program, so the goal is the
// frame with 30 objects within 1.2 times the shared one; the two run in turn.
void BM_ThirtyWaveObjectsOverOne(benchmark::State& state) {
    benchkit::BareGl gl(state);
    if (!gl) return;
    using Clock = std::chrono::steady_clock;
    double own = 0, shared = 0;
    {
        auto scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        auto tex = picture("bench/plant.png", 60, 160, {90, 170, 60, 255}, "ellipse");
        std::vector<std::shared_ptr<dv::Sprite>> plants;
        for (int i = 0; i < 30; ++i) {
            auto plant = std::make_shared<dv::Sprite>();
            plant->setTexture(tex);
            plant->to(scene.get(), 1).p(50.0f + 31 * static_cast<float>(i), 200.0f + 10 * static_cast<float>(i % 5));
            plants.push_back(plant);
        }
        std::vector<eng::ActionHandle> clocks;
        auto sway = [&](bool eachItsOwn) {
            for (auto& c : clocks) c.stop();
            clocks.clear();
            for (size_t i = 0; i < plants.size(); ++i) {
                if (eachItsOwn || i == 0) {
                    clocks.push_back(common::PMethod.shaderWave(plants[i], 0.02f, 2, 3, 0));
                } else {
                    plants[i]->setShaderProgram(plants[0]->getShaderProgram());
                }
            }
        };
        sway(true);
        drawOne(*gl->renderer);  // the pictures upload outside the timing
        for (auto _ : state) {
            for (bool eachItsOwn : {true, false}) {
                state.PauseTiming();
                sway(eachItsOwn);
                state.ResumeTiming();
                auto start = Clock::now();
                drawOne(*gl->renderer);
                (eachItsOwn ? own : shared) += std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        for (auto& c : clocks) c.stop();
    }
    state.counters["ratio"] = shared > 0 ? own / shared : 0;
    state.counters["ownMs"] = benchmark::Counter(own * 1000, benchmark::Counter::kAvgIterations);
    state.counters["sharedMs"] = benchmark::Counter(shared * 1000, benchmark::Counter::kAvgIterations);
}

}  // namespace


BENCHMARK(BM_Frame)->ArgName("shaded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShadedOverPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_ThirtyWaveObjectsOverOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

BENCHMARK_MAIN();
