/*
 * Moves a ribbon-drawing node about and checks both its stored points and the pixels of the
 * ribbon. The node compares its place with the last point at each Director step, adds a point when
 * it has moved far enough, and drops points once their age passes the fade time. A test therefore
 * sets a position, steps the clock and only then looks at the points or renders. The tests cover
 * fading, the minimum segment, a reset and additive blending.
 */
#include <gtest/gtest.h>

#include "engine/ColorRect.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/MotionStreak.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {

const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};
constexpr float kFrame = 1.0f / 60;

void advance(float seconds) {
    // Adding a half rounds to the nearest whole step: 0.4 s gives 24.5, cut to 24. Plain
    // truncation could lose a step when the product falls just below a whole number.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Director::get().step(kFrame);
}

}  // namespace

class Streak : public gfxtest::GlTest {};

TEST_F(Streak, FollowsAMovingNodeBehindItAndFades) {
    auto scene = Scene::create();
    auto hand = std::make_shared<Sprite>();
    hand->setTexture(makeTexture("hand", 30, 30, [](int, int) { return kRed; }));
    hand->setPosition(100, 310);
    scene->addChild(hand, 2);
    auto streak = MotionStreak::create(0.5f, 1.0f, 20, {255, 255, 255}, "");
    scene->addChild(streak, 1);
    // As a guide does it: every step, the streak goes to the hand's place, 10 lower.
    auto follower = Node::create();
    scene->addChild(follower);
    // The one-frame delay limits the endless repeat to one move per step. The callback holds
    // streak and hand by reference, so both must outlive the stepping below.
    follower->runAction(makeRepeat(makeSequence({makeCallFunc([&] {
                                                     streak->setPosition(hand->getPosition() - Vec2{0, 10});
                                                 }),
                                                 makeDelay(kFrame)}),
                                   -1));
    Director::get().runWithScene(scene);
    hand->runAction(makeMoveTo(0.4f, {700, 310}));
    advance(0.4f);

    r().renderFrame();
    Image img = r().readPixels();
    // The hand covers 600 units in 0.4 s. It passed x 350 about 0.23 s ago, nearly half the fade
    // time, but x 640 only 0.04 s ago, so the second is much brighter.
    Color4B older = at(img, 350, 300), newer = at(img, 640, 300);
    EXPECT_GT(newer.r, 200) << "the newest part is bright";
    EXPECT_GT(older.r, 40) << "an older part still shows";
    EXPECT_LT(older.r, newer.r - 40) << "older parts have faded more";
    EXPECT_TRUE(near(at(img, 350, 318), kBlack)) << "20 wide: 290..310";
    EXPECT_TRUE(near(at(img, 80, 300), kBlack)) << "nothing before the start";
    EXPECT_TRUE(near(at(img, 700, 312), kRed)) << "the hand is drawn over its streak";

    // The hand stops: no new points, and the ribbon is gone after the fade time.
    advance(0.55f);
    EXPECT_TRUE(streak->points().empty());
    r().renderFrame();
    img = r().readPixels();
    EXPECT_TRUE(near(at(img, 640, 300), kBlack));
    EXPECT_TRUE(near(at(img, 690, 312), kRed));
}

TEST_F(Streak, KeepsPointsAtTheMinimumSegmentAndResets) {
    auto scene = Scene::create();
    auto streak = MotionStreak::create(1.0f, 5.0f, 10, {255, 255, 255}, "");
    scene->addChild(streak);
    Director::get().runWithScene(scene);
    streak->setPosition(100, 100);
    Director::get().step(kFrame);
    ASSERT_EQ(streak->points().size(), 1u);
    streak->setPosition(103, 100);  // under the minimum segment
    Director::get().step(kFrame);
    EXPECT_EQ(streak->points().size(), 1u);
    // The distance counts from the last stored point, not the last position: 106 is only 3 from
    // 103 but 6 from 100, over the minimum of 5.
    streak->setPosition(106, 100);
    Director::get().step(kFrame);
    ASSERT_EQ(streak->points().size(), 2u);
    EXPECT_EQ(streak->points().back().position, Vec2(106, 100));
    // The first point was stored in the first step with age 0 and has aged through the two steps
    // since.
    EXPECT_NEAR(streak->points().front().age, 2 * kFrame, 1e-5);

    // After a reset the ribbon starts where the node is next, with no line from the old place.
    streak->reset();
    streak->setPosition(500, 500);
    Director::get().step(kFrame);
    ASSERT_EQ(streak->points().size(), 1u);
    EXPECT_EQ(streak->points().front().position, Vec2(500, 500));
}

TEST_F(Streak, AdditiveBlendAddsLightToWhatLiesBelow) {
    auto scene = Scene::create();
    scene->addChild(ColorRect::create({100, 100, 100, 255}, {1024, 768}));
    auto plain = MotionStreak::create(1.0f, 1.0f, 20, {0, 0, 255}, "");
    auto added = MotionStreak::create(1.0f, 1.0f, 20, {0, 0, 255}, "");
    added->setBlendAdditive(true);
    scene->addChild(plain, 1);
    scene->addChild(added, 1);
    Director::get().runWithScene(scene);
    // One step at each end gives two points and so a single segment from x 100 to 600, crossing
    // the probes at 590.
    plain->setPosition(100, 200);
    added->setPosition(100, 400);
    Director::get().step(kFrame);
    plain->setPosition(600, 200);
    added->setPosition(600, 400);
    Director::get().step(kFrame);
    r().renderFrame();
    Image img = r().readPixels();
    // Nearly opaque blue: normal blending covers the grey, additive keeps it under the blue.
    Color4B p = at(img, 590, 200), a = at(img, 590, 400);
    EXPECT_LT(p.r, 10);
    EXPECT_GT(p.b, 240);
    // Additive blending only adds, and this streak has no red, so the grey's 100 stays; blue is
    // 100 plus nearly 255 and stops at the maximum.
    EXPECT_NEAR(a.r, 100, 3);
    EXPECT_GT(a.b, 250);
}
