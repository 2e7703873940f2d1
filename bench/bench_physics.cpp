// One stroke that splits a 32-vertex food, then 60 ticks with ten pieces in the world.
// Goal: at most 2 ms for the whole run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/common/layer/PhysicsLayer.h"
#include "engine/Director.h"
#include "engine/gfx/TextureCache.h"

namespace {

using common::PHYSICSLAYER;
using eng::Vec2;

std::vector<Vec2> regular(int n, float radius) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::kPi * static_cast<float>(i) / static_cast<float>(n);
        v.push_back(Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return v;
}

void StrokeSplitAndSixtyTicks(benchmark::State& state) {
    eng::Director::reset();
    eng::TextureCache::get().setEntry("bench/food.png", {eng::Size{256, 256}, {200, 120, 60, 255}, "rect"});
    const std::string food = common::tocstrvec2(regular(32, 3));
    const std::string small = common::tocstrvec2(regular(8, 1));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = PHYSICSLAYER.initPhysics({0, 0});
        PHYSICSLAYER.createWorldEdge(*world, {144, 60}, {144, 450}, {858, 450}, {858, 60});
        auto owner = eng::Node::create();
        auto layer = eng::Node::create();
        auto whole = PHYSICSLAYER.createSprite(*world, "bench/food.png", food, 32, {}, Vec2{500, 250});
        owner->addChild(whole);
        for (int i = 0; i < 8; ++i) {
            auto piece = PHYSICSLAYER.createSprite(*world, "bench/food.png", small, 8, {},
                                                   Vec2{200.0f + 80 * static_cast<float>(i % 4), i < 4 ? 100.0f : 400.0f});
            layer->addChild(piece);
        }
        eng::SliceRayCastCallback callback;
        common::CUTCOUNT = 1;
        state.ResumeTiming();

        auto rp = PHYSICSLAYER.initRayCastPoint(500, 120);
        for (float y = 128; y <= 380; y += 8) rp = PHYSICSLAYER.moveRayCastPoint(*world, callback, rp.start, rp.end, 500, y);
        PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
        for (int i = 0; i < 60; ++i) {
            PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
            PHYSICSLAYER.tick(*world);
        }
        benchmark::DoNotOptimize(common::CUTCOUNT);

        state.PauseTiming();
        if (common::CUTCOUNT != 2) state.SkipWithError("the stroke did not split the food");
        layer.reset();
        owner.reset();
        world.reset();
        eng::Director::get().step(1.0f / 60);  // lets go of the removed pieces
        state.ResumeTiming();
    }
}
BENCHMARK(StrokeSplitAndSixtyTicks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
