// Every activity's road walked at three window shapes (4:3, 16:9, 19.5:9), its frames drawn
// and checked before each gesture, at the end of each stage and on every step (FrameWatch.h):
// nothing uncovered, what the child acts on inside the window and not hidden, heads and hats
// inside the window.
//
// The frame tool (scripts/frames.sh) runs FrameTool.DISABLED_WritesFrames, which walks the same
// roads and writes the frames as PNGs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/PhysicsLayer.h"
#include "engine/render/Headless.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/play/FrameWatch.h"
#include "tests/play/LeafRoad.h"
#include "tests/play/PumpkinBakeRoad.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/play/RiceRoad.h"
#include "tests/play/SnowmanDriver.h"
#include "tests/play/SoupRoad.h"
#include "tests/play/ThermaRoad.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"1024x768", 1024, 768}, {"1366x768", 1366, 768}, {"2436x1125", 2436, 1125}};

// Each activity's whole road, from "select" back to "select" (or on to the next module);
// `failure` says where it got stuck.
struct Activity {
    const char* name;
    std::function<bool(std::string& failure)> play;
};

const Activity kActivities[] = {
    {"snowman",
     [](std::string& failure) {
         snowplay::Driver road;
         const bool ok = road.play();
         failure = road.failure;
         return ok;
     }},
    {"warmsoup",
     [](std::string& failure) {
         soupkit::SoupRoad road;
         const bool ok = road.play(true);
         failure = road.failure;
         return ok;
     }},
    {"pumpkin",
     [](std::string& failure) {
         pumpkinroad::Road first;
         bakeroad::BakeRoad bake;
         bool ok = first.enterFromSelect() && first.handle() && first.cook();
         failure = first.failure;
         if (!ok) return false;
         bake.simulated = first.simulated;
         ok = bake.make(true) && bake.feed();
         failure = bake.failure;
         return ok;
     }},
    {"leaf",
     [](std::string& failure) {
         leafroad::Road road;
         const bool ok = road.play({});
         failure = road.failure;
         return ok;
     }},
    {"rice",
     [](std::string& failure) {
         ricekit::RiceRoad road;
         const bool ok = road.play(false) && road.backFromShelling();
         failure = road.failure;
         return ok;
     }},
    {"therma",
     [](std::string& failure) {
         thermaplay::Road road;
         const bool ok = road.play(1);
         failure = road.failure;
         return ok;
     }},
};

// Findings known on the unmended activities: reported, not failing, until their mends land.
// A few rows stay for good, each with its reason: the picture is as meant, or the activity's
// own places make it so.
// A mend removes its rows; a row whose finding is no longer seen fails, so the list stays true.
// Keys are "check:stage:what" (FrameWatch.h); "road" is a road that got stuck.
struct Known {
    const char* activity;
    const char* shapes;  // "*": every shape; else names, space separated
    const char* key;
};
const std::vector<Known> kKnown = {
    // rice: kept, the activity's own places make it so. The harvester stops at 100 + X_OFFSET
    // at scale 0.9, and its cutter (the harvest particle at x 338 of its 340-wide box) meets
    // the plants where the contact test cuts them, 160 ahead of its place; so its rear reaches
    // about 150 behind that place and hangs some 50 points past the left edge at 4:3, where
    // X_OFFSET is 0, while the child drags it off (0009.65_harvest_outside-harvester.png).
    {"rice", "1024x768", "outside:harvest:harvester"},
    // therma: kept, as meant. An egg lying in the bowl has its lower part (about two fifths)
    // behind the bowl's front rim, which lets a tenth of it through: the dark egg in place 1
    // does not show there, the light one faintly. The child taps the egg's upper part (the egg
    // takes taps on all its own pixels).
    {"therma", "*", "covered:eggs:egg in the bowl 1"},
};

void setWindow(int width, int height) {
    host::fitWindow(host::settings(), static_cast<float>(width), static_cast<float>(height));
    host::apply(host::settings());
}

// Walks one activity at one shape; the findings, with "road" when the road got stuck.
std::vector<framecheck::Finding> walkRoad(const Activity& a, eng::Headless& gl, const framecheck::Options& o, int& checks) {
    framecheck::Watch watch(gl, o);
    std::string failure;
    const bool ok = a.play(failure);
    std::vector<framecheck::Finding> out = watch.findings();
    if (!ok) out.push_back({"road", failure + " (in the stage " + watch.failedIn() + ")"});
    checks = watch.checks();
    return out;
}

class WindowShapes : public kit::Fixture,
                     public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {
protected:
    void TearDown() override {
        // The scenes go before the context their pictures were uploaded to.
        kit::Fixture::TearDown();
        gl.reset();
        setWindow(host::kDefaultWindowWidth, host::kDefaultWindowHeight);
    }
    std::unique_ptr<eng::Headless> gl;
};

TEST_P(WindowShapes, EveryStageIsDrawnWhole) {
    const Activity& a = kActivities[std::get<0>(GetParam())];
    const Shape& shape = kShapes[std::get<1>(GetParam())];
    setWindow(shape.width, shape.height);
    gl = eng::Headless::create(shape.width, shape.height);
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    int checks = 0;
    const auto findings = walkRoad(a, *gl, {}, checks);
    EXPECT_GT(checks, 10) << "the road was hardly watched";

    std::vector<std::string> known;
    for (const Known& k : kKnown)
        if (a.name == std::string(k.activity) &&
            (std::string(k.shapes) == "*" || (" " + std::string(k.shapes) + " ").find(" " + std::string(shape.name) + " ") != std::string::npos))
            known.emplace_back(k.key);
    std::vector<bool> seen(known.size());
    for (const auto& f : findings) {
        bool isKnown = false;
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i] == f.key) isKnown = true, seen[i] = true;
        if (isKnown)
            std::printf("known: %s %s %s: %s\n", a.name, shape.name, f.key.c_str(), f.detail.c_str());
        else
            ADD_FAILURE() << a.name << " at " << shape.name << ": " << f.key << ": " << f.detail;
    }
    for (size_t i = 0; i < known.size(); ++i)
        EXPECT_TRUE(seen[i]) << a.name << " at " << shape.name << ": the known finding \"" << known[i]
                             << "\" is no longer seen: take it off the known list";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
    return std::string(kActivities[std::get<0>(info.param)].name) + "_" + kShapes[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Roads, WindowShapes,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kActivities)),
                                            ::testing::Range<size_t>(0, std::size(kShapes))),
                         caseName);

// The frame tool: AW_FRAMES_ACTIVITY (a name above), AW_FRAMES_SHAPE ("WIDTHxHEIGHT"),
// AW_FRAMES_DIR (the folder) and AW_FRAMES_EVERY (seconds, default 2). Writes a frame at the
// end of each stage and every AW_FRAMES_EVERY seconds, named by time and stage, and prints
// what the checks found.
class FrameTool : public WindowShapes {};

TEST_F(FrameTool, DISABLED_WritesFrames) {
    const char* name = std::getenv("AW_FRAMES_ACTIVITY");
    const char* shape = std::getenv("AW_FRAMES_SHAPE");
    const char* dir = std::getenv("AW_FRAMES_DIR");
    const char* every = std::getenv("AW_FRAMES_EVERY");
    ASSERT_TRUE(name && shape && dir) << "set AW_FRAMES_ACTIVITY, AW_FRAMES_SHAPE and AW_FRAMES_DIR";
    const Activity* a = nullptr;
    for (const Activity& x : kActivities)
        if (name == std::string(x.name)) a = &x;
    ASSERT_TRUE(a) << "unknown activity " << name;
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(shape, "%dx%d", &w, &h), 2) << "a shape is WIDTHxHEIGHT, not " << shape;
    ASSERT_TRUE(w > 0 && h > 0);
    setWindow(w, h);
    gl = eng::Headless::create(w, h);
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    framecheck::Options o{.framesDir = dir};
    if (every) o.every = std::max(0.1f, std::strtof(every, nullptr));
    int checks = 0;
    const auto findings = walkRoad(*a, *gl, o, checks);
    for (const auto& f : findings) std::printf("finding: %s: %s\n", f.key.c_str(), f.detail.c_str());
    std::printf("%zu findings in %d checks\n", findings.size(), checks);
}

}  // namespace
