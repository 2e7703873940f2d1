/*
 * Drives the Director in fixed steps and checks how it enters, replaces and destroys scenes, how
 * its clock and phase hooks run, and what becomes of the work of a scene on its way out. Recording
 * scenes append tagged strings to one shared event list, and a test compares that list with the
 * exact order it expects. A replacement is first requested and then carried out by later steps, so
 * tests clear the list between the request and the steps they watch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/actions/Actions.h"

using namespace eng;

namespace {

// Lives outside the fixture because a scene the Director still holds outlasts the test body and
// writes its exit events during the next reset.
std::vector<std::string> g_events;

// A scene that records its lifecycle hooks.
class Recorder : public Scene {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) { g_events.push_back(tag_ + ".ctor"); }
    ~Recorder() override { g_events.push_back(tag_ + ".dtor"); }
    void onEnter() override {
        // The base hook goes first, so the event is recorded once the engine's own part of the
        // hook is done.
        Scene::onEnter();
        g_events.push_back(tag_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        g_events.push_back(tag_ + ".enterFinish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        g_events.push_back(tag_ + ".exitStart");
    }
    void onExit() override {
        Scene::onExit();
        g_events.push_back(tag_ + ".exit");
    }
    void onCleanup() override { g_events.push_back(tag_ + ".cleanup"); }

private:
    std::string tag_;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come before the clear: it takes down the scene left by the previous test,
        // and that scene's hooks still push events.
        Director::reset();
        g_events.clear();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) Director::get().step(1.0f / 60);
    }
};

}  // namespace

TEST_F(DirectorTest, StepAdvancesSimulatedTime) {
    auto& d = Director::get();
    d.runWithScene(Scene::create());
    steps(60);
    // The step is a float 1/60, so sixty of them add up to one second only within rounding.
    EXPECT_NEAR(d.time(), 1.0, 1e-6);
    EXPECT_EQ(d.frames(), 60u);
}

TEST_F(DirectorTest, ReplaceWithoutFadeSwapsAtNextStep) {
    auto& d = Director::get();
    d.runWithScene(std::make_shared<Recorder>("a"));
    d.replaceScene(std::make_shared<Recorder>("b"));
    // Even without a fade the request counts as a running transition until the step that does the
    // swap.
    EXPECT_TRUE(d.isTransitionRunning());
    g_events.clear();
    steps(1);
    EXPECT_FALSE(d.isTransitionRunning());
    // The old scene is left and cleaned up before the new one enters, yet destroyed last. The test
    // keeps no pointer to it, so the destructor marks the moment the Director lets go.
    std::vector<std::string> want{"a.exitStart", "a.exit", "a.cleanup", "b.enter", "b.enterFinish", "a.dtor"};
    EXPECT_EQ(g_events, want);
}

TEST_F(DirectorTest, FadeOrdersHooksAndDrawsTheOverlay) {
    auto& d = Director::get();
    d.runWithScene(std::make_shared<Recorder>("a"));
    d.replaceScene(std::make_shared<Recorder>("b"), Fade{0.5f, {255, 255, 255}});
    g_events.clear();
    steps(1);
    // With a fade, the first step only starts the exit and enters the new scene; a.exit waits for
    // the end, so both scenes are live in between.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exitStart", "b.enter"}));
    EXPECT_TRUE(d.isTransitionRunning());
    EXPECT_GT(d.fadeAlpha(), 0.0f);
    EXPECT_EQ(d.fadeColor(), (Color3B{255, 255, 255}));
    steps(13);  // about a quarter of a second: the overlay is near full
    EXPECT_GT(d.fadeAlpha(), 0.9f);
    g_events.clear();
    // This makes 34 steps, about 0.57 s, which is past the 0.5 s fade, so the held back hooks must
    // have run.
    steps(20);
    EXPECT_FALSE(d.isTransitionRunning());
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.exit", "a.cleanup", "b.enterFinish", "a.dtor"}));
    EXPECT_FLOAT_EQ(d.fadeAlpha(), 0.0f);
}

TEST_F(DirectorTest, ResetDestroysTheRunningScene) {
    Director::get().runWithScene(std::make_shared<Recorder>("a"));
    Director::reset();
    // The list is not cleared after construction, so it shows the full life of a scene. No step is
    // taken: reset runs the whole exit sequence itself.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.ctor", "a.enter", "a.enterFinish", "a.exitStart", "a.exit",
                                                  "a.cleanup", "a.dtor"}));
}

TEST_F(DirectorTest, PhaseHooksRunInOrderAfterActions) {
    auto& d = Director::get();
    d.runWithScene(Scene::create());
    std::vector<int> seen;
    // Hooks are added as 3, 0, 2 but must run as 0, 2, 3, which shows that the phase decides the
    // order and not the time of adding.
    d.addPhaseHook(Phase::Physics, [&](float) { seen.push_back(3); });
    auto id = d.addPhaseHook(Phase::Armatures, [&](float) { seen.push_back(0); });
    d.addPhaseHook(Phase::Audio, [&](float) { seen.push_back(2); });
    steps(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 3}));
    d.removePhaseHook(id);
    seen.clear();
    steps(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

namespace {
// A scene whose exit hook starts a delayed call on one of its nodes.
class Leaving : public Scene {
public:
    std::function<void()> onExitStart;
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        // Calling an empty std::function throws, so a scene with no callback set must skip it.
        if (onExitStart) onExitStart();
    }
};
}  // namespace

// The work a scene has under way stops when its exit transition starts: its actions, delayed
// calls, timers and node updates, of every node in its tree, run no more during the fade, and
// its nodes stay where they were. What its exit hook starts (an ambience fade) runs.
TEST_F(DirectorTest, ALeavingScenesWorkStopsWhenItsExitStartsAndItsExitHookWorkRuns) {
    auto& d = Director::get();
    auto a = std::make_shared<Leaving>();
    auto layer = Node::create();
    auto car = Node::create();
    a->addChild(layer);
    layer->addChild(car);
    d.runWithScene(a);
    int delayed = 0, ticks = 0, updates = 0, exitWork = 0;
    car->runAction(makeMoveBy(1.0f, {600, 0}));
    // Due at 0.4 s, while the fade runs from 0.2 s to 0.7 s, so it would fire in mid fade if it
    // were not stopped.
    car->performWithDelay([&] { ++delayed; }, 0.4f);
    d.scheduler().schedule([&](float) { ++ticks; }, 0.1f, false, layer->weak());
    car->scheduleUpdate([&](float) { ++updates; });
    a->onExitStart = [&] { layer->performWithDelay([&] { ++exitWork; }, 0.2f); };
    steps(12);  // 0.2 s
    const Vec2 at = car->getPosition();
    // 600 units a second for 0.2 s gives 120.
    EXPECT_NEAR(at.x, 120, 0.5f);
    const int ticksBefore = ticks, updatesBefore = updates;
    d.replaceScene(Scene::create(), Fade{0.5f, {255, 255, 255}});
    steps(1);
    ASSERT_TRUE(d.isLeaving(a.get()));
    // With the step above this is 26 steps, about 0.43 s: long enough for the 0.2 s exit call to
    // fire and for the old 0.4 s call to have come due, but still inside the 0.5 s fade.
    steps(25);
    EXPECT_EQ(car->getPosition(), at);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(exitWork, 1);
    steps(10);
    EXPECT_FALSE(d.isTransitionRunning());
    EXPECT_FALSE(d.isLeaving(a.get()));
}
