// Easing curves, the verbs (jumps, scales, turns, fades, tints, curves, splines, the card turn)
// and frame runs of pictures.
#include "tests/engine/ActionsFixture.h"

using namespace eng;
using eng::actiontest::ActionsTest;
using eng::actiontest::kFrame;

namespace {

// ---- easing ------------------------------------------------------------------------------

TEST(Easing, CurvesAtSamplePoints) {
    // The rate is the exponent for In, Out and InOut and the period for the elastic curves; 0
    // picks the default. For example, InOut with rate 3 at t = 0.25 is (2 * 0.25)^3 / 2 = 0.0625,
    // and Out with rate 2 takes the root, 0.25^(1/2) = 0.5.
    struct Case {
        Ease ease;
        float rate;
        float t;
        double expected;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {Ease::SineIn, 0, 0.5f, 1 - r2 / 2},
        {Ease::SineOut, 0, 0.5f, r2 / 2},
        {Ease::SineInOut, 0, 0.25f, (1 - r2 / 2) / 2},
        {Ease::SineInOut, 0, 0.5f, 0.5},
        {Ease::In, 2, 0.5f, 0.25},
        {Ease::In, 0.5f, 0.25f, 0.5},
        {Ease::In, 0, 0.5f, 0.25},  // default rate 2
        {Ease::Out, 2, 0.25f, 0.5},
        {Ease::InOut, 2, 0.25f, 0.125},
        {Ease::InOut, 2, 0.75f, 0.875},
        {Ease::InOut, 3, 0.25f, 0.0625},
        {Ease::BackOut, 0, 0.5f, 1.0876975},  // past the end before it settles
        {Ease::ElasticOut, 0.3f, 0.5f, 1.015625},
        {Ease::ElasticIn, 0.3f, 0.5f, -0.015625},
        {Ease::ElasticOut, 0, 0.5f, 1.015625},  // default period 0.3
    };
    for (const Case& c : cases)
        EXPECT_NEAR(easeValue(c.ease, c.t, c.rate), c.expected, 1e-5)
            << "curve " << static_cast<int>(c.ease) << " rate " << c.rate << " t " << c.t;
    // Whatever a curve does in between, it must run from 0 to 1, or an eased action would not
    // start and end where the plain one does.
    for (Ease e : {Ease::BackOut, Ease::SineIn, Ease::SineOut, Ease::SineInOut, Ease::In, Ease::Out, Ease::InOut,
                   Ease::ElasticIn, Ease::ElasticOut}) {
        EXPECT_NEAR(easeValue(e, 0, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(easeValue(e, 1, 0), 1) << static_cast<int>(e);
    }
}

TEST_F(ActionsTest, EasedMoveOvershootsAndEndsOnTarget) {
    node->runAction(makeEase(Ease::BackOut, makeMoveTo(0.5f, {100, 0}), 0));
    float peak = 0;
    // The overshoot exists only in mid run, so the position is sampled after every frame. The
    // curve peaks near 1.1, which puts x at about 110.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        peak = std::max(peak, node->getPosition().x);
    }
    EXPECT_GT(peak, 105);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionsTest, EasingAListRunsItUneased) {
    int called = 0;
    node->runAction(makeEase(Ease::In, makeSequence({makeMoveTo(0.5f, {100, 0}), makeCallFunc([&] { ++called; })}), 2));
    frames(15);
    // Half way through the move x is 50, the plain linear value; an In curve with rate 2 would
    // give 100 * 0.25 = 25.
    EXPECT_NEAR(node->getPosition().x, 50, 1e-3);
    frames(15);
    EXPECT_EQ(called, 1);
}

// ---- verbs -------------------------------------------------------------------------------

TEST_F(ActionsTest, JumpsArcUpOrDownAndLandOnTarget) {
    struct Case {
        float height;
        int jumps;
        float quarterY, midY;  // y at 1/4 and 1/2 of the run
    };
    // One jump is a parabola, 4 h f (1 - f): with height 50 it is 37.5 at a quarter and 50 at the
    // middle. With two jumps each takes half the run, so the quarter point is the first top, 30,
    // and the middle is a landing at 0.
    const Case cases[] = {{50, 1, 37.5f, 50}, {-50, 1, -37.5f, -50}, {30, 2, 30, 0}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        // The jump is relative to where the node stands, so each case must start from the origin
        // again.
        node->setPosition(0, 0);
        node->runAction(makeJumpBy(0.4f, {80, 0}, c.height, c.jumps));
        frames(6);
        EXPECT_NEAR(node->getPosition().x, 20, 1e-3);
        EXPECT_NEAR(node->getPosition().y, c.quarterY, 1e-3) << "height " << c.height << " jumps " << c.jumps;
        frames(6);
        EXPECT_NEAR(node->getPosition().y, c.midY, 1e-3) << "height " << c.height << " jumps " << c.jumps;
        frames(12);
        EXPECT_EQ(node->getPosition(), Vec2(80, 0));
    }
    node->setPosition(10, 10);
    // The target here is absolute and differs from the start on both axes, while the negative
    // height makes the arc dip.
    node->runAction(makeJumpTo(0.2f, {-30, 40}, -20, 1));
    frames(12);
    EXPECT_EQ(node->getPosition(), Vec2(-30, 40));
}

TEST_F(ActionsTest, ByVerbsRunningTogetherAddUp) {
    node->setPosition(10, 10);
    node->setRotation(5);
    // Each verb adds its own change instead of writing an absolute value, or the last one would
    // win. The sums are x 10 + 100, y 10 + 50 with the jump's arc back at 0, and rotation 5 + 30 -
    // 10 = 25.
    node->runAction(makeSpawn({makeMoveBy(0.5f, {100, 0}), makeJumpBy(0.5f, {0, 50}, 20, 1),
                               makeRotateBy(0.5f, 30), makeRotateBy(0.25f, -10)}));
    frames(30);
    EXPECT_NEAR(node->getPosition().x, 110, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 60, 1e-3);
    EXPECT_NEAR(node->getRotation(), 25, 1e-3);
}

TEST_F(ActionsTest, ScaleRotateFadeTintReachTheirTargets) {
    node->setScale(2);
    node->setRotation(350);
    node->setOpacity(255);
    node->setColor({255, 255, 255});
    // The scale verb multiplies, so 2 * 0.5 ends at 1 and passes 1.5 half way.
    node->runAction(makeSpawn({makeScaleBy(0.5f, 0.5f), makeRotateTo(0.5f, 10), makeFadeTo(0.5f, 55),
                               makeTintTo(0.5f, {55, 255, 0})}));
    frames(15);
    // rotateTo goes straight from 350 to 10, through 180.
    EXPECT_NEAR(node->getRotation(), 180, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
    EXPECT_EQ(node->getOpacity(), 155);
    // Red goes from 255 to 55 and is at 155 half way; blue is at 127.5, which rounds up to 128;
    // green has the same start and target and stays put.
    EXPECT_EQ(node->getColor(), (Color3B{155, 255, 128}));
    frames(15);
    // The end values are compared exactly, so the last frame must land on the target with no
    // rounding left over.
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getScaleY(), 1);
    EXPECT_EQ(node->getRotation(), 10);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getColor(), (Color3B{55, 255, 0}));
}

TEST_F(ActionsTest, BezierCurvesPassTheirMidpointAndEndOnTheEndPoint) {
    node->setPosition(100, 100);
    // Midpoint of a cubic Bezier: (p0 + 3 c1 + 3 c2 + p3) / 8.
    node->runAction(makeBezierTo(0.5f, {100, 300}, {300, 300}, {300, 100}));
    frames(15);
    // By the formula above, x is (100 + 300 + 900 + 300) / 8 = 200 and y is (100 + 900 + 900 +
    // 100) / 8 = 250.
    EXPECT_NEAR(node->getPosition().x, 200, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 250, 1e-3);
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(300, 100));

    // Control points and end point are offsets from the current position, (300, 100). The midpoint
    // offset is (800 / 8, 1200 / 8) = (100, 150), which gives (400, 250).
    node->runAction(makeBezierBy(0.5f, {0, 200}, {200, 200}, {200, 0}));
    frames(15);
    EXPECT_NEAR(node->getPosition().x, 400, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 250, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getPosition().x, 500, 1e-3);
    EXPECT_NEAR(node->getPosition().y, 100, 1e-3);
}

TEST_F(ActionsTest, CardinalSplinePassesThroughEveryPoint) {
    std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Far from the path on purpose: the points are absolute, so the spline must ignore where the
    // node was.
    node->setPosition(500, 500);
    node->runAction(makeCardinalSpline(0.6f, points, 0));
    frames(1);
    EXPECT_LT(node->getPosition().distance(points[0]), 10);  // placed on the path at once
    for (size_t i = 1; i < points.size(); ++i) {
        frames(i == 1 ? 11 : 12);  // point i is reached at i / 3 of the run, frame 12 i
        EXPECT_NEAR(node->getPosition().x, points[i].x, 1e-2) << i;
        EXPECT_NEAR(node->getPosition().y, points[i].y, 1e-2) << i;
    }
}

TEST_F(ActionsTest, CatmullRomMidpointOfASegment) {
    // Segment 1 of (0,0) (100,0) (100,100) (0,100): tangents m1 = (50,50) and m2 = (-50,50),
    // so the midpoint is (p1 + p2) / 2 + (m1 - m2) / 8 = (100, 50) + (12.5, 0).
    node->runAction(makeCardinalSpline(0.6f, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0));
    // The run is 36 frames for three segments of 12, so frame 18 is the middle of the second
    // segment, the one numbered 1.
    frames(18);
    EXPECT_NEAR(node->getPosition().x, 112.5f, 1e-2);
    EXPECT_NEAR(node->getPosition().y, 50, 1e-2);
}

TEST_F(ActionsTest, OrbitTurnFlipsTheNodeLikeACard) {
    struct Case {
        float angleX;
        bool flipsX;
    };
    for (const Case c : {Case{0, true}, Case{45, true}, Case{90, false}}) {
        // Unequal scales tell the two axes apart, and setting them again undoes the mirrored scale
        // left by the case before.
        node->setScale(2, 3);
        node->runAction(makeOrbitCamera(1.0f, 1, 0, 0, 180, c.angleX, 0));
        frames(30);
        // Edge-on half way: the turned axis is flat, the other keeps its scale.
        EXPECT_NEAR(c.flipsX ? node->getScaleX() : node->getScaleY(), 0, 1e-3) << c.angleX;
        EXPECT_NEAR(c.flipsX ? node->getScaleY() : node->getScaleX(), c.flipsX ? 3 : 2, 1e-4) << c.angleX;
        frames(30);
        // The turned axis follows the cosine of the angle: 0 at 90 degrees and -1 at 180, so a
        // scale of 2 ends at -2 and the node is mirrored.
        EXPECT_NEAR(node->getScaleX(), c.flipsX ? -2 : 2, 1e-4) << c.angleX;
        EXPECT_NEAR(node->getScaleY(), c.flipsX ? 3 : -3, 1e-4) << c.angleX;
    }
}

TEST_F(ActionsTest, SineMoveSwaysOnTheWayAndEndsOnTarget) {
    node->runAction(makeSineMove(0.5f, {100, 0}, 5, 3));
    float widest = 0;
    // Stops one frame short of the 30 in the run, leaving the last frame to show the exact
    // landing. The target lies along x, so any y seen here is sway.
    for (int i = 0; i < 29; ++i) {
        frames(1);
        widest = std::max(widest, std::abs(node->getPosition().y));
    }
    EXPECT_GT(widest, 1);
    EXPECT_LE(widest, 5);
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

// ---- frame runs --------------------------------------------------------------------------

// A picture starts in the frame that reaches its start time (0.1 s is the end of frame 6),
// like a callback after a delay of that length.
TEST_F(ActionsTest, FramesShowEachPictureForItsTimeAndKeepTheLast) {
    auto sprite = Sprite::create("start.png");
    scene->addChild(sprite);
    sprite->runAction(makeFrames(framePictures("anim/f_", 1, 3), 0.1f));
    std::vector<std::pair<int, std::string>> shown;
    for (int frame = 1; frame <= 30; ++frame) {
        Director::get().step(kFrame);
        // Notes a picture only when it differs from the last one noted, together with the frame in
        // which it first appeared. The run ends at frame 18 but the loop goes on to 30, so a
        // picture taken away at the end would add an entry.
        if (shown.empty() || shown.back().second != sprite->getFile()) shown.push_back({frame, sprite->getFile()});
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{1, "anim/f_1.png"}, {6, "anim/f_2.png"}, {12, "anim/f_3.png"}}));
}

TEST(FramePictures, NamesCountUpOrDownWithoutLeadingZeros) {
    // The zero belongs to the prefix: the number is appended as it is, so "fire/0" and 1 make
    // "fire/01.png".
    EXPECT_EQ(framePictures("warmsoupmake/fire/0", 1, 3),
              (std::vector<std::string>{"warmsoupmake/fire/01.png", "warmsoupmake/fire/02.png", "warmsoupmake/fire/03.png"}));
    // A first number above the last counts down, and both ends are included; equal numbers give a
    // single name.
    EXPECT_EQ(framePictures("b/", 10, 8), (std::vector<std::string>{"b/10.png", "b/9.png", "b/8.png"}));
    EXPECT_EQ(framePictures("c_", 4, 4), (std::vector<std::string>{"c_4.png"}));
}

TEST_F(ActionsTest, FramesOnANodeThatIsNotASpriteOnlyTakeTheirTime) {
    bool after = false;
    node->runAction(makeSequence({makeFrames({"a.png", "b.png"}, 0.1f), makeCallFunc([&] { after = true; })}));
    // Two pictures of 0.1 s take 12 frames. A plain node has no picture to change, but the run
    // must still hold up the next action in the sequence for that long.
    EXPECT_EQ(frameWhen([&] { return after; }), 12);
}

}  // namespace
