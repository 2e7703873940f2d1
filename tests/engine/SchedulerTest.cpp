/*
 * Runs timers, one-shot calls and node updates through Director steps and counts how often they
 * fire. Callbacks bump counters local to the test, so the time advanced must match the interval
 * for the counts to be exact. The tests also cover the ways a callback stops: by its handle, from
 * within itself, or by removal of the node it is tied to.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Director.h"
#include "engine/Errors.h"

using namespace eng;

namespace {
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        Director::get().runWithScene(Scene::create());
    }
    // A test's handler captures locals by reference, so it must be gone before those locals could
    // be used again by a later error.
    void TearDown() override { setErrorHandler(nullptr); }
    static void advance(float seconds, float dt = 1.0f / 60) {
        // Rounds to the nearest step, since a quotient such as 0.1 / (1/60) may fall just under 6
        // and would be cut to 5.
        int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) Director::get().step(dt);
    }
};
}  // namespace

TEST_F(SchedulerTest, CatchUpFiresOncePerElapsedInterval) {
    struct Row {
        float interval, seconds, dt;
        int fires;
    };
    const Row rows[] = {
        {0.1f, 1.0f, 1.0f / 60, 10},   // interval longer than a step
        {0.01f, 1.0f, 1.0f / 60, 100}, // shorter: several per step
        {0.5f, 2.0f, 0.25f, 4},
        {0.0f, 0.5f, 1.0f / 60, 30},   // every step
    };
    for (const auto& r : rows) {
        // Each row starts afresh, because the timer of the row before refers to counters that have
        // gone out of scope.
        Director::reset();
        Director::get().runWithScene(Scene::create());
        int fires = 0;
        float lastDt = -1;
        Director::get().scheduler().schedule([&](float dt) { ++fires; lastDt = dt; }, r.interval);
        advance(r.seconds, r.dt);
        EXPECT_EQ(fires, r.fires) << "interval " << r.interval;
        // A timer is told its interval rather than the step: at 0.01 s several calls share one
        // step and each gets 0.01. An interval of 0 has no such value to compare.
        if (r.interval > 0) {
            EXPECT_FLOAT_EQ(lastDt, r.interval);
        }
    }
}

TEST_F(SchedulerTest, HandlesUnscheduleAndPause) {
    auto& s = Director::get().scheduler();
    int a = 0;
    TimerId id = s.schedule([&](float) { ++a; }, 0.1f);
    advance(0.5f);
    EXPECT_EQ(a, 5);
    s.pause(id, true);
    advance(0.5f);
    EXPECT_EQ(a, 5);
    s.pause(id, false);
    // Paused time is not made up: 0.2 s adds just two fires, from 5 to 7.
    advance(0.2f);
    EXPECT_EQ(a, 7);
    s.unschedule(id);
    EXPECT_FALSE(s.isScheduled(id));
    advance(0.5f);
    EXPECT_EQ(a, 7);
}

TEST_F(SchedulerTest, TimerCanUnscheduleItselfAndOwnerDeathStopsIt) {
    auto& s = Director::get().scheduler();
    int self = 0;
    // Declared ahead of the call because the callback reads it by reference, and by the time it
    // fires the id has been assigned.
    TimerId id = 0;
    id = s.schedule([&](float) { if (++self == 3) Director::get().scheduler().unschedule(id); }, 0.01f);
    advance(1.0f);
    EXPECT_EQ(self, 3);

    auto owner = Node::create();
    Director::get().getRunningScene()->addChild(owner);
    int owned = 0;
    s.schedule([&](float) { ++owned; }, 0.1f, false, owner->weak());
    advance(0.3f);
    // The test still holds the owner, so it is the removal that stops the timer and not the
    // release of the memory.
    owner->removeFromParent();
    int before = owned;
    advance(0.5f);
    EXPECT_EQ(owned, before);
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAndThrowReachesHandler) {
    std::vector<std::string> where;
    setErrorHandler([&](const std::string& msg, const std::string&) { where.push_back(msg); });
    auto& s = Director::get().scheduler();
    int once = 0;
    s.scheduleOnce([&] { ++once; }, 0.25f);
    // Throws at 0.1 s, ahead of the 0.25 s call, so that call also shows that later work survives
    // the error.
    s.scheduleOnce([] { throw std::runtime_error("boom"); }, 0.1f);
    int ticks = 0;
    s.schedule([&](float) { ++ticks; }, 0);
    advance(1.0f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(where, std::vector<std::string>{"boom"});
    EXPECT_EQ(ticks, 60);  // the frame went on after the throw
}

TEST_F(SchedulerTest, NodeUpdatesRunOnlyWhileRunningAndStopOnRemoval) {
    auto n = Node::create();
    int calls = 0;
    // An update may be registered before the node has a parent; it starts to run once the node
    // joins the running scene.
    n->scheduleUpdate([&](float) { ++calls; });
    advance(0.1f);
    EXPECT_EQ(calls, 0);  // not in the tree yet
    Director::get().getRunningScene()->addChild(n);
    advance(0.1f);
    EXPECT_EQ(calls, 6);
    n->removeFromParent();
    advance(0.1f);
    EXPECT_EQ(calls, 6);
}
