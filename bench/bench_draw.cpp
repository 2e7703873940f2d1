// Frame time of the GL ES renderer on the headless context: 300 rotated, blended 128 x 128
// sprites over the 1024 x 768 design area.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/gfx/Placeholder.h"
#include "engine/render/Headless.h"

namespace {

void BM_Draw300Sprites(benchmark::State& state) {
    benchkit::BareGl gl(state);
    if (!gl) return;
    // A soft-edged picture (transparent corners), so every sprite really blends.
    auto tex = std::make_shared<eng::Texture>();
    tex->name = "bench/ball.png";
    tex->width = tex->height = 128;
    tex->rgba = eng::makePlaceholder(tex->name, 128, 128, {230, 120, 40, 200}, "ellipse").rgba;

    auto scene = eng::Scene::create();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto s = std::make_shared<eng::Sprite>();
        s->setTexture(tex);
        s->setPosition(static_cast<float>((i * 97) % 1024), static_cast<float>((i * 61) % 768));
        s->setRotation(static_cast<float>(i * 13 % 360));
        s->setOpacity(static_cast<uint8_t>(150 + i % 100));
        scene->addChild(s);
    }
    eng::Director::get().runWithScene(scene);
    auto& r = *gl->renderer;
    for (auto _ : state) {
        r.renderFrame();
        glFinish();  // count the rasterising, not only the queuing
    }
    state.counters["drawCalls"] = r.stats().drawCalls;
    state.counters["quads"] = r.stats().quads;
}

}  // namespace

BENCHMARK(BM_Draw300Sprites)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
