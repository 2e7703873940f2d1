/*
 * Checks the engine's actions frame by frame at 1/60 s: when timed steps end, how lists, groups
 * and repeats pass on unused time, and what stopping, pausing, removal or an exception does to a
 * run. Most tests start actions on the fixture's node, step a set number of frames, and compare
 * positions or the frame numbers that callbacks noted. Callbacks capture local variables by
 * reference, so the frames must be stepped while those variables are still in scope.
 */
#include "tests/engine/ActionsFixture.h"

using namespace eng;
using eng::actiontest::ActionsTest;
using eng::actiontest::kFrame;

namespace {

// ---- timing on the simulated clock -------------------------------------------------------

TEST_F(ActionsTest, CallbackAfterDelaysRunsInTheFrameThatReachesTheTotal) {
    struct Case {
        std::vector<float> delays;
        // The sum times 60, rounded up, and at least 1: 0.26 s is 15.6 frames and gives 16. Seven
        // delays of 0.03 s are 12.6 frames and give 13, where rounding each one up would give 14.
        int frame;  // first frame whose end time reaches the sum of the delays
    };
    // Several short delays in a row add up exactly: without the hand-over of the rest each
    // 0.03 s delay would round up to two frames.
    const Case cases[] = {
        {{0}, 1}, {{kFrame}, 1}, {{0.1f}, 6}, {{0.25f}, 15}, {{0.26f}, 16},
        {{0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f}, 13}, {{0.025f, 0.025f}, 3},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh director, scene and node, so no action or time is carried over
        // from the case before.
        Director::reset();
        scene = Scene::create();
        Director::get().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        bool called = false;
        std::vector<ActionPtr> steps;
        for (float d : c.delays) steps.push_back(makeDelay(d));
        steps.push_back(makeCallFunc([&] { called = true; }));
        node->runAction(makeSequence(steps));
        EXPECT_EQ(frameWhen([&] { return called; }), c.frame) << "delays " << c.delays.size() << " x " << c.delays[0];
    }
}

// A delayed call of t seconds runs in the first step at or after t, as an action list's
// delay(t) does, also when each call starts the next one: chains do not drift a frame a link.
TEST_F(ActionsTest, DelayedCallsAndTheirChainsFireInTheFrameThatReachesTheirTime) {
    struct Case {
        std::vector<float> chain;  // each delayed call starts the next one
        int frame;                 // the last call's frame: its total time x 60
    };
    const Case cases[] = {
        {{0.5f}, 30},  {{1}, 60},          {{2.5f}, 150},         {{4}, 240},
        {{6.5f}, 390}, {{2.5f, 4}, 390},   {{2.5f, 4, 1}, 450},   {{0.5f, 1, 2.5f, 4, 6.5f}, 870},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 600},
    };
    for (const Case& c : cases) {
        Director::reset();
        scene = Scene::create();
        Director::get().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
        std::vector<int> viaCalls, viaList;
        int frame = 0;
        // Starts link i and, from its callback, the next one. The index is captured by value
        // because the callback runs long after this call has returned; `link` itself is a
        // reference and must outlive the chain.
        std::function<void(size_t)> link = [&](size_t i) {
            node->performWithDelay([&, i] {
                viaCalls.push_back(frame);
                if (i + 1 < c.chain.size()) link(i + 1);
            }, c.chain[i]);
        };
        link(0);
        std::vector<ActionPtr> steps;
        for (float d : c.chain) {
            steps.push_back(makeDelay(d));
            // Notes a frame after each delay, so the list can be compared with the calls link by
            // link: 0.5, 1 and 2.5 s give frames 30, 90 and 240.
            steps.push_back(makeCallFunc([&] { viaList.push_back(frame); }));
        }
        node->runAction(makeSequence(steps));
        // `frame` is the outer variable that the callbacks read. The five extra frames let a late
        // call still arrive, so a failure shows its frame and not just a missing entry.
        for (frame = 1; frame <= c.frame + 5; ++frame) Director::get().step(kFrame);
        // Stops the test if a call is missing, as back() on an empty list is undefined.
        ASSERT_EQ(viaCalls.size(), c.chain.size());
        EXPECT_EQ(viaCalls.back(), c.frame) << "chain of " << c.chain.size() << " from " << c.chain[0];
        EXPECT_EQ(viaCalls, viaList) << "chain of " << c.chain.size() << " from " << c.chain[0];
    }
}

// An action that a callback starts counts its time from the next step, on whichever node it
// runs: a node that ran actions before the caller's, the caller itself, one after it or a new one.
TEST_F(ActionsTest, AnActionStartedInACallbackCountsFromTheNextStepOnEveryNode) {
    auto before = Node::create(), after = Node::create(), fresh = Node::create();
    for (auto& n : {before, after, fresh}) scene->addChild(n);
    // The manager walks the nodes in the order in which they first ran an action.
    before->runAction(makeDelay(100));
    node->runAction(makeDelay(100));
    after->runAction(makeDelay(100));
    int frame = 0;
    std::vector<std::pair<std::string, int>> ended;
    node->runAction(makeSequence({makeDelay(0.5f), makeCallFunc([&] {
                                      for (auto& [name, n] : {std::pair{"before", before}, {"caller", node},
                                                              {"after", after}, {"new", fresh}})
                                          n->runAction(makeSequence({makeDelay(1), makeCallFunc([&, name = std::string(name)] {
                                                                         // The name is copied into the callback because the
                                                                         // list it comes from is gone once the loop ends, a
                                                                         // second before this runs.
                                                                         ended.emplace_back(name, frame);
                                                                     })}));
                                  })}));
    for (frame = 1; frame <= 100; ++frame) Director::get().step(kFrame);
    // Started in frame 30 (0.5 s), each ends in frame 90 (1.5 s).
    EXPECT_EQ(ended, (std::vector<std::pair<std::string, int>>{{"before", 90}, {"caller", 90}, {"after", 90}, {"new", 90}}));
}

TEST_F(ActionsTest, SequenceHandsTheRestOfAFrameToTheNextStep) {
    node->runAction(makeSequence({makeMoveTo(0.025f, {100, 0}), makeMoveTo(0.1f, {200, 0})}));
    frames(1);
    // One frame is two thirds of the 0.025 s move, so x is about 66.7.
    EXPECT_NEAR(node->getPosition().x, 100 * (kFrame / 0.025f), 1e-3);
    frames(1);
    // The first move ended 0.025 s in; the second got the other 2/60 - 0.025 s.
    EXPECT_NEAR(node->getPosition().x, 100 + 100 * ((2 * kFrame - 0.025f) / 0.1f), 1e-3);
    // Twelve frames are 0.2 s, past the 0.125 s that both moves need, so the end point must be
    // exact.
    frames(10);
    EXPECT_EQ(node->getPosition(), Vec2(200, 0));
}

TEST_F(ActionsTest, InstantStepsRunInTheSameFrameAsTheirNeighbours) {
    std::vector<std::string> order;
    node->runAction(makeSequence({makeCallFunc([&] { order.push_back("a"); }), makeHide(),
                                  makeCallFunc([&] { order.push_back(node->isVisible() ? "visible" : "hidden"); }),
                                  makeDelay(0.1f), makeCallFunc([&] { order.push_back("c"); }), makeShow()}));
    // The callbacks and the hide before the delay all run in this one frame, in list order. The
    // second callback already sees the node hidden.
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "hidden"}));
    frames(4);
    EXPECT_EQ(order.size(), 2u);
    // The delay is counted from the first frame, so its 0.1 s are full in frame 6, and the
    // callback and the show follow in that same frame.
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "hidden", "c"}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, SpawnRunsCallbackAtStartAndEndsWithItsLongestMember) {
    int startFrame = -1, endFrame = -1, frame = 0;
    node->runAction(makeSequence({
        makeSpawn({makeMoveTo(0.5f, {100, 0}), makeCallFunc([&] { startFrame = frame; }), makeScaleTo(0.2f, 2, 2)}),
        makeCallFunc([&] { endFrame = frame; }),
    }));
    for (frame = 1; frame <= 40; ++frame) Director::get().step(kFrame);
    EXPECT_EQ(startFrame, 1);
    // The 0.5 s move sets the length of the group, so the callback after it runs in frame 30
    // although the scaling was done at 0.2 s.
    EXPECT_EQ(endFrame, 30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node->getScaleX(), 2);
}

TEST_F(ActionsTest, SpawnHandsOnWhatItsLongestMemberLeftOver) {
    node->runAction(
        makeSequence({makeSpawn({makeDelay(0.025f), makeDelay(0.05f)}), makeMoveTo(0.1f, {100, 0})}));
    frames(4);
    // After 4 frames 0.0667 s have passed, and the longer delay used 0.05 of them: x is about
    // 16.7. Handing on the rest of the shorter delay would give about 41.7.
    EXPECT_NEAR(node->getPosition().x, 100 * ((4 * kFrame - 0.05f) / 0.1f), 1e-3);
}

TEST_F(ActionsTest, CountedRepeatRunsExactlyNTimes) {
    std::vector<int> at;
    int frame = 0;
    auto h = node->runAction(makeRepeat(makeSequence({makeDelay(0.1f), makeCallFunc([&] { at.push_back(frame); })}), 3));
    for (frame = 1; frame <= 60; ++frame) Director::get().step(kFrame);
    // Each round takes 0.1 s, or 6 frames, and the last one ends the run without a stop.
    EXPECT_EQ(at, (std::vector<int>{6, 12, 18}));
    EXPECT_FALSE(h.isRunning());
}

TEST_F(ActionsTest, RepeatedMoveByStartsEachRoundWhereTheLastEnded) {
    node->runAction(makeRepeat(makeMoveBy(0.1f, {10, 0}), 3));
    frames(30);
    // Each round must take its start from where the node then stands; going back to the first
    // start would end at 10 instead of 30.
    EXPECT_NEAR(node->getPosition().x, 30, 1e-3);
}

TEST_F(ActionsTest, EndlessRepeatKeepsTimeAcrossRounds) {
    int count = 0;
    node->runAction(makeRepeat(makeSequence({makeDelay(0.1f), makeCallFunc([&] { ++count; })}), -1));
    frames(60);
    // Sixty frames hold ten rounds of 6 frames. The eleventh is due in frame 66, so three frames
    // more change nothing and the next three add one.
    EXPECT_EQ(count, 10);
    frames(3);
    EXPECT_EQ(count, 10);
    frames(3);
    EXPECT_EQ(count, 11);
}

TEST_F(ActionsTest, RepeatOfNoDurationNeverHangsAFrame) {
    int endless = 0, counted = 0;
    node->runAction(makeRepeat(makeCallFunc([&] { ++endless; }), -1));
    // An endless repeat of an empty list uses up no time; the frame has to return all the same.
    node->runAction(makeRepeat(makeSequence({}), -1));
    node->runAction(makeRepeat(makeSequence({makeCallFunc([&] { ++counted; }), makeDelay(0)}), 3));
    frames(1);
    // An endless repeat without duration gives up after one round per frame, while a counted one
    // does its three rounds in the first frame and is finished.
    EXPECT_EQ(endless, 1);
    EXPECT_EQ(counted, 3);
    frames(4);
    EXPECT_EQ(endless, 5);
    EXPECT_EQ(counted, 3);
}

// ---- stopping, pausing, removal ------------------------------------------------------------

TEST_F(ActionsTest, StoppedHandleEndsTheRunWhereItIs) {
    ActionHandle h = node->runAction(makeMoveTo(1, {60, 0}));
    frames(30);
    EXPECT_TRUE(h.isRunning());
    h.stop();
    EXPECT_FALSE(h.isRunning());
    float x = node->getPosition().x;
    // 60 units in 1 s make one unit per frame, so the stop after 30 frames leaves the node at 30
    // and not at the target.
    EXPECT_NEAR(x, 30, 1e-3);
    frames(30);
    EXPECT_EQ(node->getPosition().x, x);
    h.stop();  // twice is harmless
}

TEST_F(ActionsTest, StoppingFromInsideACallbackSkipsTheRestOfTheList) {
    int after = 0;
    ActionHandle h;
    // `h` is declared first and captured by reference. The callback runs in the first step, after
    // runAction has returned and filled it.
    h = node->runAction(makeSequence({makeCallFunc([&] { h.stop(); }), makeCallFunc([&] { ++after; })}));
    // The stop comes from the first member of a group: neither the repeat beside it nor the
    // callback after the group may run any more.
    node->runAction(makeSequence({makeDelay(0.1f), makeSpawn({makeCallFunc([&] { node->stopAllActions(); }),
                                                              makeRepeat(makeCallFunc([&] { ++after; }), 5)}),
                                  makeCallFunc([&] { ++after; })}));
    frames(20);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, PausedActionsResumeWhereTheyStood) {
    node->runAction(makeMoveTo(0.5f, {100, 0}));
    frames(15);
    node->pauseActions();
    frames(30);
    // 15 of the 30 frames were run, so x is 50, and the paused frames add nothing. After resuming,
    // 15 more are needed.
    EXPECT_NEAR(node->getPosition().x, 50, 1e-3);
    node->resumeActions();
    frames(14);
    EXPECT_LT(node->getPosition().x, 100);
    frames(1);
    EXPECT_EQ(node->getPosition().x, 100);
}

TEST_F(ActionsTest, RemovedNodeRunsNothingMore) {
    int calls = 0;
    auto other = Node::create();
    scene->addChild(other);
    node->runAction(makeSequence({makeDelay(0.2f), makeCallFunc([&] { ++calls; })}));
    node->runAction(makeRepeat(makeMoveBy(0.1f, {1, 0}), -1));
    // A delayed call is tied to its node as well and must end with it, like the action lists.
    node->performWithDelay([&] { ++calls; }, 0.3f);
    // Removed by another node's callback in the middle of the run.
    other->runAction(makeSequence({makeDelay(0.1f), makeCallFunc([&] { node->removeFromParent(); })}));
    frames(6);
    // Read after frame 6, in which the other node's callback removed this one; the endless move
    // must not shift it from here on.
    float x = node->getPosition().x;
    frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getPosition().x, x);
    EXPECT_TRUE(node->isDestroyed());
}

TEST_F(ActionsTest, RemovalFromItsOwnListIsSafeAndEndsTheList) {
    int after = 0;
    Node* raw = node.get();
    std::weak_ptr<Node> weak = node;
    // The callback holds a plain pointer: a shared one inside the node's own action would be
    // another owner and blur the check that the node is freed.
    raw->runAction(makeSequence({makeDelay(0.1f), makeCallFunc([raw] { raw->removeFromParent(); }),
                                 makeCallFunc([&] { ++after; }), makeMoveBy(0.1f, {10, 0})}));
    auto second = Node::create();
    scene->addChild(second);
    // The removal is the first member, so the move and the callback in the same group must not get
    // a turn.
    second->runAction(makeSpawn({makeRemove(), makeMoveBy(0.1f, {10, 0}), makeCallFunc([&] { ++after; })}));
    // Drops the fixture's reference, so removal from the scene can free the node in the middle of
    // its own list. The engine has to survive that.
    node.reset();
    frames(20);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(second->getPosition().x, 0);
}

TEST_F(ActionsTest, ThrowingCallbackReachesTheErrorHandlerAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    setErrorHandler([&](const std::string& message, const std::string& trace) {
        errors.push_back(message);
        // The trace must say that the error came from an action callback.
        EXPECT_NE(trace.find("action callback"), std::string::npos);
    });
    int after = 0, other = 0;
    node->runAction(makeSequence({makeCallFunc([] { throw std::runtime_error("boom"); }), makeCallFunc([&] { ++after; })}));
    auto second = Node::create();
    scene->addChild(second);
    second->runAction(makeCallFunc([&] { ++other; }));
    frames(1);
    EXPECT_EQ(errors, (std::vector<std::string>{"boom"}));
    // An exception does not end the list: the next callback still runs, in the same frame, and so
    // does the action on the second node.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(other, 1);
    frames(1);
    EXPECT_EQ(Director::get().frames(), 2u);
}

}  // namespace
