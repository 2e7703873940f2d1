// The rolling of the two snowballs, from quick start 4: the rubbing within the heroine's
// stretch, the growth stages and the resistance, the full ball that ends the touch and is
// thrown onto the snowman, the head and the walk-off into the decoration, the hello of the
// stage-1 releases and the idle hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/common/bar/Scrollview.h"
#include "app/common/constant/PublicMethod.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowboy.h"
#include "app/snowman/node/TextureSprite.h"
#include "framework/Screen.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class Rolling : public SnowmanFixture {
protected:
    // Quick start 4 up to the heroine taking the first ball on screen 2.
    void SetUp() override {
        SnowmanFixture::SetUp();
        enter({.quickType = 4});
        m = main();
        ASSERT_TRUE(m);
        ASSERT_TRUE(advanceUntil([&] { return side() && !side()->_lock; }, 8));
        eng::Mixer::get().clearHistory();
    }
    SidePanda* side() const { return m->_sidePobo.get(); }
    // Where she stands when a ball starts (stage frame).
    static float home() { return dv::V::w() / 2 + 69; }
    // A finger on the touch mask, clear of every other node.
    static constexpr Vec2 kFinger{200, 300};
    // Strokes of 600 points right and back from kFinger until the ball is full (or `limit`
    // strokes); the finger is lifted at the end.
    void rubToFull(int limit = 40) {
        down(0, kFinger);
        step();
        for (int s = 0; s < limit && !side()->_lock; ++s)
            for (int i = 1; i <= 20 && !side()->_lock; ++i) {
                float x = s % 2 == 0 ? 30.0f * static_cast<float>(i) : 600 - 30.0f * static_cast<float>(i);
                move(0, kFinger + Vec2{x, 0});
                step();
            }
        up(0, kFinger);
        step();
    }
    Main* m = nullptr;
};

TEST_F(Rolling, AMoveOutsideHerStretchChangesNothing) {
    // Her stretch is W/2 + 19 < x < W + W/2 - 300, open at both ends.
    struct Case {
        float offset;
        bool counts;
    };
    const float left = dv::V::w() / 2 + 19, right = dv::V::w() + dv::V::w() / 2 - 300;
    for (Case c : {Case{left - home(), false}, Case{left - home() + 1, true}, Case{right - home(), false},
                   Case{right - home() - 1, true}}) {
        SCOPED_TRACE(c.offset);
        advance(0.3f);  // shrinks of the case before are over
        const float travel = side()->_runDistance;
        const bool flipped = side()->flipX();
        auto bumps = [&] {
            std::vector<float> scales;
            for (auto& b : m->_underSnow) scales.push_back(b.node->getScaleX());
            return scales;
        };
        const std::vector<float> before = bumps();
        down(0, kFinger);
        step();
        move(0, kFinger + Vec2{c.offset, 0});
        step();
        if (c.counts) {
            EXPECT_FLOAT_EQ(side()->px(), home() + c.offset);
            EXPECT_FLOAT_EQ(side()->_runDistance, travel + std::abs(c.offset));
        } else {
            EXPECT_FLOAT_EQ(side()->px(), home());
            EXPECT_FLOAT_EQ(side()->_runDistance, travel);
            EXPECT_EQ(side()->flipX(), flipped);
            advance(0.25f);
            EXPECT_EQ(bumps(), before);  // no stamp: bumps at both ends lie under it
        }
        // Back where the touch began, so the next case starts from her home place.
        move(0, kFinger);
        step();
        up(0, kFinger);
        step();
        side()->setPosition(home(), -169);
        side()->_runDistance = travel;
        side()->_resistance = 1;
    }
}

TEST_F(Rolling, TheBallGrowsInThreeStagesAndSlowsHerDown) {
    // A path of 1000 for the body ball makes the progress easy to read.
    side()->_distance = {1000, 1000};
    struct Case {
        float step;
        int stage;
    };
    // Progress 0.3, exactly 0.4 (the stage stays), 0.41, 0.7 (still 2), 0.71, then full.
    for (Case c : {Case{300, 1}, Case{100, 1}, Case{10, 2}, Case{290, 2}, Case{10, 3}, Case{500, 3}}) {
        float p = side()->snowballGrow(c.step);
        EXPECT_EQ(side()->_ballSize, c.stage) << "at " << p;
        EXPECT_FLOAT_EQ(side()->_resistance, 1 + 2 * p);
        eng::Bone ball = side()->getBone("spb_xue8");
        EXPECT_FLOAT_EQ(ball.getScaleX(), 0.75f + 1.25f * p);
        EXPECT_FLOAT_EQ(ball.getPosition().x, 55 * p + 20);
    }
    EXPECT_FLOAT_EQ(side()->snowballGrow(0), 1);  // held at 1
    EXPECT_EQ(side()->currentClip(), "spb_gxq3");
}

TEST_F(Rolling, ExactlyTwoFifthsKeepsTheStageSheIsIn) {
    side()->_distance = {1000, 1000};
    side()->snowballGrow(500);
    ASSERT_EQ(side()->_ballSize, 2);
    side()->_runDistance = 0;
    side()->snowballGrow(400);
    EXPECT_EQ(side()->_ballSize, 2);
    side()->_runDistance = 0;
    side()->snowballGrow(300);
    side()->_runDistance = 0;
    side()->snowballGrow(400);
    EXPECT_EQ(side()->_ballSize, 1);
}

TEST_F(Rolling, WithinADragSheFollowsTheWholeOffsetOverTheResistanceNow) {
    down(0, kFinger);
    step();
    for (int i = 1; i <= 20; ++i) {
        move(0, kFinger + Vec2{30.0f * static_cast<float>(i), 0});
        step();
    }
    for (int i = 1; i <= 10; ++i) {
        move(0, kFinger + Vec2{600 - 30.0f * static_cast<float>(i), 0});
        step();
    }
    // The last move used the resistance left by a path of 870.
    const float body = 4 * (dv::V::w() + dv::V::w() / 2 - 393);
    EXPECT_FLOAT_EQ(side()->_runDistance, 900);
    EXPECT_NEAR(side()->px(), home() + 300 / (1 + 2 * (870 / body)), 1e-3);
    EXPECT_TRUE(side()->flipX());  // the finger went left
    up(0, kFinger);
    step();
}

TEST_F(Rolling, AFullBallEndsTheTouchPansBackAndLandsAsTheBody) {
    rubToFull();
    ASSERT_TRUE(side()->_lock);
    const float body = 4 * (dv::V::w() + dv::V::w() / 2 - 393);
    EXPECT_FLOAT_EQ(side()->_distance[0], body);
    EXPECT_GE(side()->_runDistance, body);
    EXPECT_LT(side()->_runDistance, body + 31);  // reached in the last move
    // The touch ended with the last move: no waiting pose, no guide.
    EXPECT_EQ(side()->currentClip(), "spb_gxq3");
    EXPECT_FALSE(m->rolling().guideArmed());
    EXPECT_TRUE(side()->flipX());

    // Back on screen 1 in 2 s while she walks to the throwing place; the throw; the landing.
    advance(2.05f);
    EXPECT_FLOAT_EQ(m->_viewNode->px(), dv::V::w() / 2);
    EXPECT_EQ(side()->p(), (Vec2{162, -169}));
    EXPECT_EQ(side()->currentClip(), "spb_reng");
    EXPECT_EQ(played("sfx23730020"), 1);
    EXPECT_FLOAT_EQ(side()->getBone("spb_xue8").getScaleX(), 0.75f);
    EXPECT_FALSE(m->_snowBoy->isVisible());
    advance(0.65f);
    EXPECT_TRUE(m->_snowBoy->isVisible());
    EXPECT_FALSE(m->_snowHead.node->isVisible());

    // The throw clip's end hands over to the head: the second pan and a fresh small ball.
    ASSERT_TRUE(advanceUntil([&] { return !side()->_lock; }, 8));
    EXPECT_EQ(side()->_ballIndex, 2);
    EXPECT_EQ(side()->_ballSize, 1);
    EXPECT_FLOAT_EQ(side()->_runDistance, 0);
    EXPECT_FLOAT_EQ(m->_viewNode->px(), dv::V::w() / 2 - dv::V::w());
}

TEST_F(Rolling, TheHeadIsSmallerAndAfterItSheWalksOffIntoTheDecoration) {
    rubToFull();
    ASSERT_TRUE(advanceUntil([&] { return !side()->_lock && side()->_ballIndex == 2; }, 12));
    const float head = 4 * (dv::V::w() - 162);
    EXPECT_FLOAT_EQ(side()->_distance[1], head);
    rubToFull();
    ASSERT_TRUE(side()->_lock);
    EXPECT_GE(side()->_runDistance, head);
    EXPECT_LT(side()->_runDistance, head + 31);
    EXPECT_FLOAT_EQ(side()->getBone("spb_xue8").getScaleX(), 1.4f);
    advance(2.7f);
    EXPECT_TRUE(m->_snowHead.node->isVisible());
    EXPECT_TRUE(m->_snowHead._shadow->isVisible());
    // After the throw clip: the bumps and the screen-2 ground go, she walks off, the bar comes.
    ASSERT_TRUE(advanceUntil([&] { return m->_underSnow.empty(); }, 2));
    EXPECT_TRUE(m->_bg1_right.expired());
    EXPECT_EQ(side()->currentClip(), "spb_zou");
    ASSERT_TRUE(advanceUntil([&] { return m->decoration().bar() != nullptr; }, 2));
    EXPECT_FALSE(side()->isVisible());
    EXPECT_FLOAT_EQ(side()->px(), dv::V::w() / 2 + 200);
    EXPECT_EQ(m->_stage, 1);
}

TEST_F(Rolling, StageOneReleasesSayHelloOnTheFirstThirdAndFifthCount) {
    // A release counts only while no hello is playing; every odd count plays one.
    auto release = [&] {
        down(0, kFinger);
        step();
        up(0, kFinger);
        step();
    };
    release();
    EXPECT_EQ(side()->_sayTimes, 1);
    EXPECT_EQ(played("sfx23730016"), 1);
    EXPECT_EQ(side()->currentClip(), "spb_gxqdj1");
    release();  // the hello still counts as playing although the touch stopped it
    EXPECT_EQ(side()->_sayTimes, 1);
    advance(1.6f);
    release();
    EXPECT_EQ(side()->_sayTimes, 2);
    EXPECT_EQ(played("sfx23730016"), 1);
    release();
    EXPECT_EQ(side()->_sayTimes, 3);
    EXPECT_EQ(played("sfx23730016"), 2);
}

TEST_F(Rolling, TheIdleHandComesAfterThreeSecondsAndGoesWithTheNextTouch) {
    advance(2.9f);
    EXPECT_FALSE(eng::alive(common::PMethod.of(m).hand));
    advance(0.2f);
    ASSERT_TRUE(eng::alive(common::PMethod.of(m).hand));
    down(0, kFinger);
    step();
    EXPECT_FALSE(eng::alive(common::PMethod.of(m).hand));
    EXPECT_FALSE(m->rolling().guideArmed());
    up(0, kFinger);
    step();
    EXPECT_TRUE(m->rolling().guideArmed());  // armed again by the release
}

}  // namespace
}  // namespace snowman::test
