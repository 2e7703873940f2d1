// The rattans: locked until the plate has arrived, back to the plate outside the zone, a
// pick-up during the jump home, both orders onto their own lines, the twine and the zoom.
#include <gtest/gtest.h>

#include "tests/app/manualheadwear/HeadwearKit.h"

namespace manualheadwear::test {
namespace {

class Rattans : public HeadwearFixture {};

TEST_F(Rattans, TheyRefuseTouchesForTheFirstOneAndAHalfSeconds) {
    enter();
    ASSERT_TRUE(advanceUntil([] { return !main()->_rattans.empty(); }, 1.2f));
    advance(0.2f);
    Rattan* r = rattan(1);
    drag(center(r), zoneCentre(), 5);
    EXPECT_EQ(r->getParent(), main()->_plate.get());
    EXPECT_FALSE(r->_touchLock);
    EXPECT_FALSE(r->_onModel);
    ASSERT_TRUE(advanceUntil([] { return !main()->_rattanLock; }, 0.5f));
    // 1.5 s after the start, within a frame (two frames of the entry).
    putRattan(1);
    EXPECT_TRUE(r->_onModel);
}

TEST_F(Rattans, OutsideTheZoneEvenOverTheModelTheyGoBackToThePlate) {
    toRattans();
    const float X = host::settings().X_OFFSET;
    for (Vec2 at : {Vec2{353 + X, 120}, Vec2{120 + X, 343}, Vec2{700 + X, 500}}) {
        Rattan* r = rattan(2);
        drag(center(r), at, 8);
        advance(0.7f);
        EXPECT_EQ(r->getParent(), main()->_plate.get());
        EXPECT_EQ(r->p(), r->_iniP);
        EXPECT_FLOAT_EQ(r->getScaleX(), 1);
        EXPECT_FLOAT_EQ(r->getRotation(), 180);
        EXPECT_TRUE(r->_shadow->isVisible());
        EXPECT_EQ(main()->rattanCount(), 0);
    }
}

TEST_F(Rattans, APickUpDuringTheJumpHomeStopsTheJumpAndItsTail) {
    toRattans();
    Rattan* r = rattan(1);
    drag(center(r), {500, 560}, 6);
    advance(0.1f);  // half-way home
    ASSERT_EQ(r->getParent(), main()->_plate.get());
    const Vec2 grab = center(r);
    down(0, grab);
    step();
    EXPECT_EQ(r->getParent(), main());
    move(0, {520, 580});
    step();
    advance(1);
    // Held under the finger: no jump, no shadow, no squash back to 1, no pulse.
    EXPECT_EQ(r->p(), (Vec2{520, 580}));
    EXPECT_FALSE(r->_shadow->isVisible());
    EXPECT_NEAR(r->getScaleX(), 1.1f, 0.001f);
    const auto* st = common::PMethod.find(r);
    EXPECT_TRUE(!st || !st->_guideAction || !st->_guideAction->isRunning());
    up(0, {520, 580});
    step();
    advance(0.7f);
    EXPECT_EQ(r->p(), r->_iniP);
    // And it still goes on the model afterwards.
    putRattan(1);
    EXPECT_TRUE(r->_onModel);
}

TEST_F(Rattans, EitherOrderEachOnItsLineThenTheTwineAndTheZoom) {
    toRattans();
    eng::Mixer::get().clearHistory();
    putRattan(2);
    Rattan* two = rattan(2);
    EXPECT_TRUE(two->_onModel);
    EXPECT_EQ(two->getParent(), main()->_model.get());
    EXPECT_EQ(two->p(), main()->_lines[1]->p());
    EXPECT_FLOAT_EQ(two->getRotation(), 176);
    EXPECT_EQ(played("sfx23721022"), 1);
    EXPECT_EQ(main()->rattanCount(), 1);
    EXPECT_EQ(main()->_guiderattans->size(), 1u);
    putRattan(1);
    EXPECT_EQ(rattan(1)->p(), main()->_lines[0]->p());
    EXPECT_FLOAT_EQ(rattan(1)->getRotation(), 0);
    EXPECT_EQ(main()->rattanCount(), 2);
    EXPECT_TRUE(main()->_twinerattan->isVisible());
    EXPECT_FALSE(rattan(1)->isVisible());
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Bar; }, 2));
    EXPECT_EQ(main()->_stage, 2);
    EXPECT_NEAR(main()->_emptyNode->getScaleX(), 1.3f, 0.001f);
    EXPECT_NEAR(main()->_emptyNode->py(), host::settings().Y_OFFSET - 200, 0.01f);
    EXPECT_FALSE(main()->_plate->getParent());
    // The bar takes drags 1.8 s after its preview starts.
    EXPECT_TRUE(main()->_scrollview->_touchLock);
    EXPECT_TRUE(advanceUntil([] { return main()->stage() == Stage::Leaves; }, 3));
    EXPECT_FALSE(main()->_scrollview->_touchLock);
    EXPECT_EQ(main()->_scrollview->p(), Main::barPos());
}

}  // namespace
}  // namespace manualheadwear::test
