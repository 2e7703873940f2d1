// One stroke that splits a 32-vertex food, then 60 ticks with ten pieces in the world: through
// the cutting kit, and the same world, fixtures, ray casts, split, impulses and 60 steps
// written with Box2D alone. Goals: at most 2 ms for the kit's run, and the kit within 2 times
// raw Box2D (KitOverRawBox2D runs both in turn and reports the ratio).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/common/layer/PhysicsLayer.h"
#include "engine/Director.h"
#include "engine/gfx/TextureCache.h"

namespace {

using common::PHYSICSLAYER;
using eng::Vec2;

// Pixels per metre for the raw world, which is built in metres: x = 500 becomes 15.625, and the
// food's radius of 3 covers 96 pixels.
constexpr float kPtm = 32;

// Vertices run counter-clockwise (y up) from (radius, 0): with n = 32, vertex 8 is a quarter turn
// on, at about (0, radius). The outline is convex, which addFan relies on.
std::vector<Vec2> regular(int n, float radius) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::kPi * static_cast<float>(i) / static_cast<float>(n);
        v.push_back(Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return v;
}

// ---- through the kit ----------------------------------------------------------------------

struct KitRun {
    std::shared_ptr<eng::PhysicsWorld> world;
    std::shared_ptr<eng::Node> owner, layer;

    KitRun(const std::string& food, const std::string& small) {
        world = PHYSICSLAYER.initPhysics({0, 0});
        PHYSICSLAYER.createWorldEdge(*world, {144, 60}, {144, 450}, {858, 450}, {858, 60});
        owner = eng::Node::create();
        layer = eng::Node::create();
        auto whole = PHYSICSLAYER.createSprite(*world, "bench/food.png", food, 32, {}, Vec2{500, 250});
        owner->addChild(whole);
        for (int i = 0; i < 8; ++i) {
            auto piece = PHYSICSLAYER.createSprite(*world, "bench/food.png", small, 8, {},
                                                   Vec2{200.0f + 80 * static_cast<float>(i % 4), i < 4 ? 100.0f : 400.0f});
            layer->addChild(piece);
        }
        // The count is shared by all runs, so it starts again at 1 here; StrokeSplitAndSixtyTicks
        // expects 2 after the stroke.
        common::CUTCOUNT = 1;
    }
    void run() {
        eng::SliceRayCastCallback callback;
        auto rp = PHYSICSLAYER.initRayCastPoint(500, 120);
        // The stroke runs along x = 500 in 32 moves of 8 pixels, from y = 120 to 376 (384 would
        // pass the limit). Each move continues from the points the last one returned.
        for (float y = 128; y <= 380; y += 8) rp = PHYSICSLAYER.moveRayCastPoint(*world, callback, rp.start, rp.end, 500, y);
        PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
        for (int i = 0; i < 60; ++i) {
            PHYSICSLAYER.checkAndSliceObjects(*world, *layer, 10);
            PHYSICSLAYER.tick(*world);
        }
        benchmark::DoNotOptimize(common::CUTCOUNT);
    }
    // Members are destroyed only after this body has run, so they are reset by hand: the step must
    // come when this object has already let go of the nodes and the world.
    ~KitRun() {
        layer.reset();
        owner.reset();
        world.reset();
        eng::Director::get().step(1.0f / 60);  // lets go of the removed pieces
    }
};

// Must run before a KitRun is built, since its sprites name this picture.
void setUpKit() {
    eng::Director::reset();
    eng::TextureCache::get().setEntry("bench/food.png", {eng::Size{256, 256}, {200, 120, 60, 255}, "rect"});
}

// ---- Box2D alone ------------------------------------------------------------------------------

// Fixtures of a convex outline (metres, body frame): the first vertex with runs of up to seven.
void addFan(b2Body* body, const std::vector<b2Vec2>& outline) {
    b2FixtureDef fd;
    fd.density = 2;
    // Category 2 with mask 1 meets only fixtures of category 1, Box2D's default, which the walls
    // keep. So the pieces are stopped by the walls but pass through each other.
    fd.filter.categoryBits = 2;
    fd.filter.maskBits = 1;
    const int n = static_cast<int>(outline.size());
    // Box2D allows eight vertices per polygon by default: the shared first vertex plus a run of
    // seven. For 32 vertices the runs are 1-7, 7-13, 13-19, 19-25 and 25-31, so five fixtures; for
    // 8 there is one, 1-7. Each run starts at the last vertex of the one before, so no wedge is
    // left out.
    for (int start = 1; start < n - 1;) {
        int end = std::min(n - 1, start + b2_maxPolygonVertices - 2);
        b2Vec2 pts[b2_maxPolygonVertices];
        int count = 0;
        pts[count++] = outline[0];
        for (int i = start; i <= end; ++i) pts[count++] = outline[static_cast<size_t>(i)];
        b2PolygonShape shape;
        shape.Set(pts, count);
        fd.shape = &shape;
        body->CreateFixture(&fd);
        start = end;
    }
}

b2Body* polygonBody(b2World& world, b2Vec2 at, const std::vector<b2Vec2>& outline) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = at;
    bd.linearDamping = 10;
    bd.angularDamping = 10;
    b2Body* body = world.CreateBody(&bd);
    addFan(body, outline);
    return body;
}

// Marks where a stroke enters and leaves the food's outline.
struct Crossings : b2RayCastCallback {
    b2Body* food = nullptr;
    bool entered = false, exited = false;
    b2Vec2 entry{}, exit{};
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float) override {
        // Returning 1 keeps the ray at full length, so walls and small pieces neither shorten nor
        // end it.
        if (f->GetBody() != food) return 1;
        b2Vec2 local = food->GetLocalPoint(point);
        if (!entered) {
            entered = true;
            entry = local;
        } else if (!exited && (local - entry).Length() > 1.0f / kPtm) {
            // Only a hit more than a pixel from the entry (1/32 = 0.03125 m) gets here, so split
            // never receives two marks at one point and its normal has a direction.
            exited = true;
            exit = local;
        }
        return 1;
    }
};

struct RawRun {
    b2World world{b2Vec2(0, 0)};
    b2Body* food = nullptr;
    std::vector<b2Vec2> outline;

    RawRun() {
        // Bodies at rest could otherwise fall asleep and make the later steps cheaper.
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(true);
        b2BodyDef wallDef;
        b2Body* walls = world.CreateBody(&wallDef);
        const b2Vec2 c[4] = {{144 / kPtm, 60 / kPtm}, {144 / kPtm, 450 / kPtm}, {858 / kPtm, 450 / kPtm}, {858 / kPtm, 60 / kPtm}};
        for (int i = 0; i < 4; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(c[i], c[(i + 1) % 4]);
            walls->CreateFixture(&edge, 0);
        }
        for (Vec2 v : regular(32, 3)) outline.emplace_back(v.x, v.y);
        food = polygonBody(world, {500 / kPtm, 250 / kPtm}, outline);
        std::vector<b2Vec2> small;
        for (Vec2 v : regular(8, 1)) small.emplace_back(v.x, v.y);
        // Two rows of four at x = 200, 280, 360 and 440, clear of the stroke at x = 500; with the
        // two halves they make the ten pieces.
        for (int i = 0; i < 8; ++i)
            polygonBody(world, {(200.0f + 80 * static_cast<float>(i % 4)) / kPtm, (i < 4 ? 100.0f : 400.0f) / kPtm}, small);
    }

    void run() {
        Crossings marks;
        marks.food = food;
        b2Vec2 from{500 / kPtm, 120 / kPtm};
        for (float y = 128; y <= 380; y += 8) {
            b2Vec2 to{500 / kPtm, y / kPtm};
            // Box2D reports a polygon only where the ray enters it from outside, so one cast
            // misses the sides that face the other way; the second, reversed, covers those.
            world.RayCast(&marks, from, to);
            world.RayCast(&marks, to, from);
            from = to;
        }
        if (marks.entered && marks.exited) split(marks.entry, marks.exit);
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 32, 32);
        benchmark::DoNotOptimize(world.GetBodyCount());
    }

    void split(b2Vec2 entry, b2Vec2 exit) {
        std::vector<b2Vec2> half[2] = {{entry, exit}, {entry, exit}};
        const b2Vec2 d = exit - entry;
        // A positive cross product means the vertex lies left of the cut (y up); one exactly on
        // the line goes to half 1. For d = (0, 1), a vertex with x below the entry's goes to half
        // 0.
        for (const b2Vec2& v : outline) half[b2Cross(d, v - entry) > 0 ? 0 : 1].push_back(v);
        // Each half in order around its centre, as Box2D wants convex outlines.
        for (auto& h : half) {
            b2Vec2 centre{0, 0};
            for (const auto& v : h) centre += v;
            centre *= 1.0f / static_cast<float>(h.size());
            std::sort(h.begin(), h.end(), [centre](const b2Vec2& a, const b2Vec2& b) {
                return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
            });
        }
        // Both points are read before DestroyBody frees the food. The halves reuse its local
        // coordinates unturned, which holds because the split comes before the first step, when
        // nothing has rotated it.
        const b2Vec2 at = food->GetPosition();
        const b2Vec2 mid = food->GetWorldPoint(0.5f * (entry + exit));
        b2Vec2 normal{-d.y, d.x};
        normal.Normalize();
        world.DestroyBody(food);
        // The null also tells the benchmark that the split took place.
        food = nullptr;
        for (int i = 0; i < 2; ++i) {
            b2Body* piece = polygonBody(world, at, half[i]);
            const float sign = i == 0 ? 1.0f : -1.0f;
            // The normal points to half 0's side, so the signs drive the halves apart. Scaling by
            // mass gives each a speed change of 3 m/s whatever its size; pushing at mid rather
            // than at the centre of mass can add spin.
            piece->ApplyLinearImpulse(3 * piece->GetMass() * sign * normal, mid, true);
        }
    }
};

// ---- the benchmarks ----------------------------------------------------------------------------

void StrokeSplitAndSixtyTicks(benchmark::State& state) {
    setUpKit();
    const std::string food = common::tocstrvec2(regular(32, 3));
    const std::string small = common::tocstrvec2(regular(8, 1));
    for (auto _ : state) {
        state.PauseTiming();
        auto kit = std::make_unique<KitRun>(food, small);
        state.ResumeTiming();
        kit->run();
        state.PauseTiming();
        if (common::CUTCOUNT != 2) state.SkipWithError("the stroke did not split the food");
        kit.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StrokeSplitAndSixtyTicks)->Unit(benchmark::kMillisecond);

void RawBox2DStrokeSplitAndSixtySteps(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawRun>();
        state.ResumeTiming();
        raw->run();
        state.PauseTiming();
        if (raw->food) state.SkipWithError("the stroke did not split the food");
        raw.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RawBox2DStrokeSplitAndSixtySteps)->Unit(benchmark::kMillisecond);

// Both in turn, the same number of times; the counter "ratio" is the kit's time over raw Box2D's.
void KitOverRawBox2D(benchmark::State& state) {
    setUpKit();
    const std::string food = common::tocstrvec2(regular(32, 3));
    const std::string small = common::tocstrvec2(regular(8, 1));
    using Clock = std::chrono::steady_clock;
    // Summed by hand around run() alone, because the loop's own time also takes in building and
    // destroying both worlds.
    double kitSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        {
            KitRun kit(food, small);
            auto start = Clock::now();
            kit.run();
            kitSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        {
            RawRun raw;
            auto start = Clock::now();
            raw.run();
            rawSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    state.counters["ratio"] = rawSeconds > 0 ? kitSeconds / rawSeconds : 0;
    // kAvgIterations divides the sum by the iterations, giving mean milliseconds per run.
    state.counters["kitMs"] = benchmark::Counter(kitSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["rawMs"] = benchmark::Counter(rawSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(KitOverRawBox2D)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
