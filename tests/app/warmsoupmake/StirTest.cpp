/*
 * Drives the stirring step of the making scene with a fake finger and reads the result from the
 * live nodes. The fixture enters the scene at quick index 7 with no settling time, so a test first
 * advances until the spoon has come down and then calls grab, moveSpoonTo and lift in that order.
 * The spoon adds up the path it really travels; that path fills the bar, shows the soup, raises
 * the stage and at last locks the spoon and starts the run to the serving scene. Other tests cover
 * the clamp rectangle, the spacing of the two stirring clips and the guide that returns after a
 * pause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/node/Bar.h"
#include "app/warmsoupmake/node/Stove.h"
#include "engine/audio/Mixer.h"
#include "tests/app/warmsoupmake/PotKit.h"

namespace {

using eng::Vec2;
using warmsoupmake::Spoon;

class Stirring : public soupkit::PotFixture {
protected:
    // The settle time is 0, so a test begins while the spoon is still on its way down; a test that
    // needs it at rest must advance first.
    void SetUp() override {
        soupkit::PotFixture::SetUp();
        enter(7, 0);
    }
    // Null until the bar exists and again once it is destroyed, so a test can ask for it at any
    // time.
    [[nodiscard]] warmsoupmake::Bar* bar() const { return live(main->_bar); }
    // Puts the finger down on the resting spoon.
    void grab() {
        // Both starting points are taken before the touch, since moveSpoonTo measures from them:
        // start_ is on the screen, from_ is in the spoon's parent frame.
        start_ = center(spoon());
        from_ = spoon()->p();
        down(0, start_);
        step();
    }
    // Moves the finger so that the spoon would go to `to` (view node) without its clamp.
    void moveSpoonTo(Vec2 to) {
        // The finger is shifted by the same amount as the spoon should be. With from_ at (-50, 40)
        // and `to` at (-120, 20) it goes 70 left and 20 down from start_, wherever the last move
        // left it.
        move(0, start_ + (to - from_));
        step();
    }
    void lift() {
        // The finger goes up at start_, not at the last moved point, and no move back is sent
        // first.
        up(0, start_);
        step();
    }
    Vec2 start_, from_;
};

TEST_F(Stirring, TheSpoonComesDownLockedAndThenBringsTheBar) {
    auto* s = spoon();
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->px(), -50);
    EXPECT_GT(s->py(), 360 + 150);  // from above the screen
    EXPECT_TRUE(s->_lock);
    EXPECT_EQ(s->getFile(), "warmsoupmake/spoon/frame_2.png");  // frames 2 to 7 on the way
    EXPECT_EQ(heardCount("sfx23722011"), 1);
    advance(0.3f);
    // A tap that was taken would scale the spoon to 0.9, as grab does; the 0.8 below shows that
    // the lock refused it.
    tap(center(s));  // on its way: refused
    EXPECT_FLOAT_EQ(s->scale(), 0.8f);
    EXPECT_FALSE(bar());
    advance(0.3f);
    EXPECT_EQ(s->p(), (Vec2{-50, 40}));
    EXPECT_FALSE(s->_lock);
    // find returning 0 is a prefix test: the frame number depends on the moment, only the folder
    // is fixed.
    EXPECT_EQ(s->getFile().find("warmsoupmake/spoon/"), 0u);
    ASSERT_TRUE(bar());
    EXPECT_LT(bar()->px(), -480);  // sliding in from off the left edge
    advance(0.55f);
    EXPECT_EQ(bar()->p(), (Vec2{-480 + 140, -40}));
    EXPECT_FLOAT_EQ(bar()->_inner->getPercentage(), 0);
    EXPECT_TRUE(s->_updownAct.isRunning());
    EXPECT_EQ(s->getFile().find("warmsoupmake/spoon/updown/frame_"), 0u);
}

TEST_F(Stirring, ThePathFillsTheBarShowsTheSoupAt300AndEndsOnTheMovePastP) {
    advance(1.2f);
    const size_t pieces = pot()->_foods.size();
    ASSERT_EQ(pieces, 38u);
    grab();
    EXPECT_FLOAT_EQ(spoon()->scale(), 0.9f);
    // Both points lie inside the spoon's rectangle and on one row, so no move is clamped and each
    // one after the first adds exactly 150.
    const Vec2 a{-120, 20}, b{30, 20};
    struct Expect {
        int move;
        bool soup;
        int stage;
    };
    // Path after move k: 72.8 + 150 (k - 1); P = 1900, so P/3 = 633.3 and 2P/3 = 1266.7.
    const std::vector<Expect> table{{2, false, 1}, {3, true, 1}, {4, true, 1}, {5, true, 2},
                                    {8, true, 2},  {9, true, 3}, {13, true, 3}};
    size_t next = 0;
    for (int k = 1; k <= 13; ++k) {
        moveSpoonTo(k % 2 ? a : b);
        if (k == 3) advance(1.05f);  // the pieces fade while the finger rests
        // 72.8011 is the way from the rest (-50, 40) to a: the root of 70 squared plus 20 squared.
        // Move 3 gives 372.8, the first value past 300; move 5 gives 672.8, past P/3; move 9 gives
        // 1272.8, past 2P/3.
        const float path = 72.80110f + 150.0f * static_cast<float>(k - 1);
        EXPECT_NEAR(spoon()->_distance, path, 0.01f) << k;
        EXPECT_NEAR(bar()->_inner->getPercentage(), path / 1900 * 100, 0.01f) << k;
        if (next < table.size() && table[next].move == k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(!spoon()->_isFirst, table[next].soup);
            EXPECT_EQ(static_cast<bool>(pot()->_soupNode), table[next].soup);
            EXPECT_EQ(spoon()->_stage, table[next].stage);
            ++next;
        }
    }
    // Thirteen moves make 1872.8, still short of 1900, so the spoon must still be free.
    EXPECT_FALSE(spoon()->_lock);
    // The floating pieces faded out when the soup showed.
    EXPECT_EQ(floating("leaf") + floating("corn") + floating("meat") + floating("potato"), 0);
    EXPECT_TRUE(pot()->_roundAct.isRunning());  // a stage run while stirred

    moveSpoonTo(b);  // 2022.8: past P
    auto* s = spoon();
    EXPECT_EQ(s->_stage, 4);
    EXPECT_TRUE(s->_lock);
    EXPECT_EQ(s->getFile(), "warmsoupmake/spoon/frame_1.png");
    EXPECT_FALSE(s->_updownAct.isRunning());
    EXPECT_TRUE(pot()->_isBoiling);
    // Only x is compared after the late move, because the spoon is already leaving upwards and its
    // y changes.
    const Vec2 at = s->p();
    moveSpoonTo(a);  // the touch has ended
    lift();
    EXPECT_EQ(s->p().x, at.x);
    advance(0.3f);
    EXPECT_EQ(pot()->_soupNode->getFile().find("warmsoupmake/soupchange/finish/frame_"), 0u);
    // 0.75 s after the end by now, just past the bar's 0.2 + 0.5 s.
    advance(0.45f);
    EXPECT_EQ(bar()->p(), (Vec2{-480 - 200, -40}));  // out after 0.2 s, in 0.5 s
    EXPECT_GT(s->py(), 360);                          // the spoon has left
    auto* stove = live(main->_stove);
    EXPECT_FALSE(pot()->_isBoiling);
    advance(0.25f);
    EXPECT_FALSE(stove->_fireOn);
    // The finish: the sparkle 1 s, 0.5 s, the jump, the voice, then the serving scene.
    advance(1.5f + 0.3f + 4.6f);
    // The hand-over is read from the game object, as the scene that owned the nodes above has been
    // left.
    const auto* last = host::game().lastEntry();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, "warmsoup");
    EXPECT_EQ(last->params, (dv::Params{.isSoupFinish = true}));
}

TEST_F(Stirring, TheSpoonStaysInItsRectangleAndOnlyItsOwnMovementCounts) {
    advance(1.2f);
    grab();
    moveSpoonTo({-500, 300});  // far up and left: the corner
    EXPECT_EQ(spoon()->p(), (Vec2{Spoon::kMinX, Spoon::kMaxY}));
    // The corner is 79 left of and 18 above the rest, about 81.0 away. Counting the finger's way
    // instead would give far more.
    const float toCorner = Vec2{-50, 40}.distance({-129, 58});
    EXPECT_NEAR(spoon()->_distance, toCorner, 0.01f);
    moveSpoonTo({-600, 400});  // further out: the spoon does not move, nothing counts
    EXPECT_NEAR(spoon()->_distance, toCorner, 0.01f);
    moveSpoonTo({300, 400});  // along the top border
    EXPECT_EQ(spoon()->p(), (Vec2{Spoon::kMaxX, Spoon::kMaxY}));
    // The top border runs from x = -129 to 40, which is 169; the finger's extra height adds
    // nothing.
    EXPECT_NEAR(spoon()->_distance, toCorner + 169, 0.01f);
    moveSpoonTo({300, -300});
    EXPECT_EQ(spoon()->p(), (Vec2{Spoon::kMaxX, Spoon::kMinY}));
    lift();
    EXPECT_FLOAT_EQ(spoon()->scale(), 0.8f);
}

TEST_F(Stirring, TheStirringSoundsAlternateAndNeverOverlap) {
    advance(1.2f);
    grab();
    watchSounds();
    const Vec2 a{-100, 10}, b{-90, 20};  // short steps: the path stays under 300
    for (int f = 0; f < 200; ++f) {
        // The move is sent by hand and not through moveSpoonTo, because stepHearing must take the
        // step to note the frame in which a clip starts.
        move(0, start_ + ((f % 2 ? a : b) - from_));
        stepHearing();
    }
    std::vector<int> frames;
    std::vector<std::string> clips;
    for (const auto& h : heard_)
        if (h.clip == "sfx23728029" || h.clip == "sfx23728030") {
            frames.push_back(h.frame);
            clips.push_back(h.clip);
        }
    // Without a minimum count the loop below would also pass on an empty list.
    ASSERT_GE(clips.size(), 4u);
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i], i % 2 ? "sfx23728030" : "sfx23728029") << i;
        if (i) {
            EXPECT_GE(frames[i] - frames[i - 1], 42) << "0.7 s apart";
        }
    }
}

TEST_F(Stirring, TheGuideShowsTwoSecondsAfterEachLiftAndGoesAtTheNextTouch) {
    advance(0.65f);  // arrived
    auto* s = spoon();
    ASSERT_TRUE(s->_guide);
    // The guide hangs on the view node and not on the spoon, so its position is in view
    // coordinates.
    EXPECT_EQ(s->_guide->getParent(), main->_viewNode.get());
    EXPECT_EQ(s->_guide->p(), (Vec2{-50, -10.7f}));
    EXPECT_EQ(s->_guide->z(), 32);
    ASSERT_TRUE(s->_soupClippingNode);
    EXPECT_EQ(s->_soupClippingNode->getLocalZOrder(), 50);
    EXPECT_FALSE(s->_soupClippingNode->isInverted());
    EXPECT_EQ(s->_upGuideNode->getPosition(), (Vec2{-50, 94.3f}));
    // Together with the 0.65 s above this is 2.55 s after entering, still hidden; 0.15 s later, at
    // 2.7 s, it must show.
    advance(1.9f);
    EXPECT_FALSE(s->_guide->isVisible());
    advance(0.15f);
    EXPECT_TRUE(s->_guide->isVisible());
    EXPECT_TRUE(s->_soupClippingNode->isVisible());
    EXPECT_TRUE(common::PMethod.of(s)._guideAction.has_value());
    advance(0.5f);
    EXPECT_EQ(s->_guide->getFile().find("warmsoupmake/arrows/1000"), 0u);

    grab();
    EXPECT_FALSE(s->_guide->isVisible());
    EXPECT_FALSE(s->_soupClippingNode->isVisible());
    // Hiding is not enough: the frame animation has to stop and its handle in the helper's state
    // has to be emptied.
    EXPECT_EQ(s->_guide->numberOfRunningActions(), 0u);
    EXPECT_FALSE(common::PMethod.of(s)._guideAction.has_value());
    moveSpoonTo({-60, 30});
    lift();
    // The wait starts afresh at the lift: hidden at 1.9 s, shown by 2.05 s.
    advance(1.9f);
    EXPECT_FALSE(s->_guide->isVisible());
    advance(0.15f);
    EXPECT_TRUE(s->_guide->isVisible());
}

}  // namespace
