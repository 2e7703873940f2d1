/*
 * Drives the step builders of A by advancing the engine's director frame by frame and reading the
 * node back. The fixture gives a test a new director, a running scene and one node inside it. A
 * test builds a Step, starts it on a node with at, lets time pass with frames, and compares the
 * node's values, callback counts or the returned handle. Expectations come from frame counts: at
 * 60 frames a second, 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/A.h"

using namespace dv;

namespace {

constexpr float kFrame = 1.0f / 60;

class ATest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        previousSink = eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
    }
    // The sink's lambda holds this, and gtest destroys the fixture after its test, so a later log
    // line would write into a dead vector if the old sink were not put back.
    void TearDown() override { eng::setLogSink(previousSink); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::get().step(kFrame);
    }
    eng::LogSink previousSink;
    std::vector<std::string> logs;
    std::shared_ptr<eng::Scene> scene;
    eng::Node::Ptr node;
};

TEST_F(ATest, LineRunsStepsInTurnAndCallsBack) {
    int called = 0;
    // The move takes 30 frames: half way at frame 15, still short at 29. Frame 30 ends it and also
    // runs the callback and the hide, as steps without a duration do not wait for another frame.
    auto h = A::line({A::moveTo(0.5f, {100, 0}), A::fn([&] { ++called; }), A::hide()}).at(node);
    frames(15);
    EXPECT_NEAR(node->getPosition().x, 50, 1e-3);
    EXPECT_TRUE(h.isRunning());
    frames(14);
    EXPECT_EQ(called, 0);
    frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(h.isRunning());
}

TEST_F(ATest, UnionStartsTogetherAndTheLineGoesOnAfterTheLongest) {
    std::vector<std::string> order;
    // The longest member, the fade of 0.4 s, takes 24 frames. After 1 + 22 frames the line still
    // waits; the next frame ends the union and runs the callback behind it.
    A::line({
        A::union_({A::scaleTo(0.2f, 2, 3), A::fn([&] { order.push_back("start"); }), A::fadeOut(0.4f)}),
        A::fn([&] { order.push_back("after"); }),
    }).at(node);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"start"}));
    frames(22);
    EXPECT_EQ(order.size(), 1u);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "after"}));
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ATest, CycleRunsNTimesOrWithoutEnd) {
    struct Case {
        int n;
        int expected;  // calls after 2 s of rounds of 0.25 s
    };
    // A round of 0.25 s is 15 frames, so 120 frames hold 8 rounds. The negative entry selects the
    // overload without a count. calls lives for one loop round only, so no callback may run later:
    // the endless case comes last and no frame follows it.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-1, 8}}) {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
        int calls = 0;
        Step s = c.n < 0 ? A::cycle({A::delay(0.25f), A::fn([&] { ++calls; })})
                         : A::cycle({A::delay(0.25f), A::fn([&] { ++calls; })}, c.n);
        s.at(node);
        frames(120);
        EXPECT_EQ(calls, c.expected) << "n " << c.n;
    }
}

TEST_F(ATest, CurveNamesIgnoreCaseAndSeparators) {
    struct Case {
        const char* name;
        std::optional<A::Curve> curve;
    };
    const Case cases[] = {
        {"backout", A::Curve::BackOut},     {"BackOut", A::Curve::BackOut},      {"SINEIN", A::Curve::SineIn},
        {"sineOut", A::Curve::SineOut},     {"sine-in-out", A::Curve::SineInOut}, {"Sine_InOut", A::Curve::SineInOut},
        {"easeIn", A::Curve::In},           {"IN", A::Curve::In},                {"OUT", A::Curve::Out},
        {"easeout", A::Curve::Out},         {"InOut", A::Curve::InOut},          {"easeInOut", A::Curve::InOut},
        {"ElasticIn", A::Curve::ElasticIn}, {"elastic out", A::Curve::ElasticOut}, {"bounce", std::nullopt},
        {"", std::nullopt},                 {"sine", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(A::curveNamed(c.name), c.curve) << c.name;
}

TEST_F(ATest, EasedStepsFollowTheirCurve) {
    struct Case {
        Step step;
        float midX;  // x half way through a move from 0 to 100 over 0.5 s
    };
    // Half way, the IN curve with rate 0.4 gives 100 * 0.5^0.4, about 75.8, and sine out gives 100
    // * sin(45 degrees), about 70.7. Elastic out overshoots: 1 + 2^-5 * sin(150 degrees) =
    // 1.015625. A rate of 1 leaves the move linear.
    const Case cases[] = {
        {A::easing("OUT", A::moveBy(0.5f, {100, 0}), 1), 50},
        {A::easing("IN", A::moveBy(0.5f, {100, 0}), 0.4f), static_cast<float>(100 * std::pow(0.5, 0.4))},
        {A::easing("sineout", A::moveTo(0.5f, {100, 0})), static_cast<float>(100 * std::sqrt(0.5))},
        {A::easing(A::Curve::InOut, A::moveTo(0.5f, {100, 0}), 3), 50},
        {A::easing("elasticout", A::moveTo(0.5f, {100, 0})), 101.5625f},  // period 0.3
        {A::easing("wobble", A::moveTo(0.5f, {100, 0})), 50},             // unknown: un-eased
    };
    for (const Case& c : cases) {
        node->setPosition(0, 0);
        c.step.at(node);
        frames(15);
        EXPECT_NEAR(node->getPosition().x, c.midX, 1e-2);
        frames(15);
        EXPECT_NEAR(node->getPosition().x, 100, 1e-3);
    }
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(), [](auto& l) { return l.find("wobble") != std::string::npos; }), 1);
}

TEST_F(ATest, FrameStepsNameTheirPicturesInOrderAndKeepTheLast) {
    struct Case {
        Step step;
        std::vector<std::string> pictures;
    };
    // The number is appended without padding: the 0 of 04.png belongs to the prefix. A range
    // includes both ends and counts down when the first is the larger.
    const Case cases[] = {
        {A::file("common/guide/hand_", 3, 0.1f), {"common/guide/hand_1.png", "common/guide/hand_2.png", "common/guide/hand_3.png"}},
        {A::image("p/", 2, 0.1f), {"p/1.png", "p/2.png"}},
        {A::fileBackward("warmsoupmake/button/0", 4, 0.1f),
         {"warmsoupmake/button/04.png", "warmsoupmake/button/03.png", "warmsoupmake/button/02.png", "warmsoupmake/button/01.png"}},
        {A::fileRange("s/frame_", 9, 11, 0.1f), {"s/frame_9.png", "s/frame_10.png", "s/frame_11.png"}},
        {A::fileRange("g/", 5, 3, 0.1f), {"g/5.png", "g/4.png", "g/3.png"}},
        {A::imagenames({"x.png", "y/z.png"}, 0.1f), {"x.png", "y/z.png"}},
    };
    for (const Case& c : cases) {
        auto sprite = eng::Sprite::create("rest.png");
        scene->addChild(sprite);
        EXPECT_NEAR(c.step.duration(), 0.1f * static_cast<float>(c.pictures.size()), 1e-5);
        A::at(sprite, c.step);
        std::vector<std::string> shown;
        // 60 frames are 1 s, longer than the 0.4 s of the longest case, so a return to rest.png at
        // the end would show up as an extra entry.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            if (shown.empty() || shown.back() != sprite->getFile()) shown.push_back(sprite->getFile());
        }
        EXPECT_EQ(shown, c.pictures);
    }
}

TEST_F(ATest, VerbFormsReachTheirValues) {
    node->setColor({0, 0, 0});
    node->setOpacity(0);
    // tintto clamps its channels, 300 to 255 and -5 to 0. 0.1 s is 6 frames, so the check after 3
    // frames falls half way.
    A::union_({A::scaleTo(0.1f, 0.5f), A::tintto(0.1f, 300, -5, 128), A::fadeIn(0.1f), A::rotateBy(0.1f, -45),
               A::jumpTo(0.1f, {40, 0}, 0, 1)})
        .at(node);
    frames(3);
    EXPECT_NEAR(node->getPosition().x, 20, 1e-3);  // height 0: a straight move
    EXPECT_EQ(node->getPosition().y, 0);
    frames(3);
    EXPECT_EQ(node->getScaleX(), 0.5f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getColor(), (eng::Color3B{255, 0, 128}));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getRotation(), -45);
    EXPECT_EQ(node->getPosition(), eng::Vec2(40, 0));
}

TEST_F(ATest, AStepRunsOnManyNodesEachFromItsOwnStart) {
    auto other = eng::Node::create();
    scene->addChild(other);
    other->setPosition(100, 100);
    // One step object runs on two nodes, and each run takes its start from its own node: (100,
    // 100) goes to (110, 90) while the origin goes to (10, -10).
    Step move = A::moveBy(0.2f, {10, -10});
    auto h1 = move.at(node);
    auto h2 = A::at(other, move);
    frames(12);
    EXPECT_EQ(node->getPosition(), eng::Vec2(10, -10));
    EXPECT_EQ(other->getPosition(), eng::Vec2(110, 90));
    EXPECT_FALSE(h1.isRunning());
    EXPECT_FALSE(h2.isRunning());
}

TEST_F(ATest, RunningOnNoNodeOrAGoneNodeGivesAnEmptyHandle) {
    EXPECT_FALSE(A::delay(1).at(static_cast<eng::Node*>(nullptr)).isRunning());
    EXPECT_FALSE(Step().at(node).isRunning());
    // The pointer itself is still set after the removal, so the empty handle below comes from the
    // state of the node.
    node->removeFromParent();
    EXPECT_FALSE(A::at(node, A::delay(1)).isRunning());
}

TEST_F(ATest, RemoveEndsTheLine) {
    int before = 0, after = 0;
    A::line({A::delay(0.1f), A::fn([&] { ++before; }), A::remove(), A::fn([&] { ++after; })}).at(node);
    frames(10);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(node->isDestroyed());
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ATest, PathStepsEndOnTheirEndPoints) {
    std::vector<eng::Vec2> ends;
    auto mark = [&] { return A::fn([&] { ends.push_back(node->getPosition()); }); };
    node->setPosition(550, -80);
    A::line({A::actionBezierTo(0.18f, {550, 160}, {550, 320}, {800, 480}), mark(),
             A::cardinal(0.3f, {{800, 480}, {700, 400}, {600, 500}}), mark(), A::sinTo(0.5f, {512, 534}, 5, 3), mark(),
             A::bezierBy(0.2f, {0, 50}, {50, 50}, {50, 0}), mark()})
        .at(node);
    // The paths last 0.18 + 0.3 + 0.5 + 0.2 = 1.18 s, or 70.8 frames, so the last mark falls in
    // frame 71. bezierBy is relative: (512, 534) plus its end (50, 0) gives (562, 534).
    frames(71);
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends[0], eng::Vec2(800, 480));
    EXPECT_EQ(ends[1], eng::Vec2(600, 500));
    EXPECT_EQ(ends[2], eng::Vec2(512, 534));
    EXPECT_NEAR(ends[3].x, 562, 1e-3);
    EXPECT_NEAR(ends[3].y, 534, 1e-3);
}

TEST_F(ATest, EndlessOrbitKeepsFlipping) {
    node->setScale(1);
    // A round of 360 degrees takes 60 frames, and the X scale follows its cosine: -1 at frame 30,
    // 1 at 60. The -1 at frame 90 lies in the second round, so it needs the cycle.
    A::cycle({A::orbit(1.0f, 1, 0, 0, 360, 45, 0)}).at(node);
    frames(30);
    EXPECT_NEAR(node->getScaleX(), -1, 1e-4);
    frames(30);
    EXPECT_NEAR(node->getScaleX(), 1, 1e-4);
    frames(30);
    EXPECT_NEAR(node->getScaleX(), -1, 1e-3);
    EXPECT_EQ(node->getScaleY(), 1);
}

}  // namespace
