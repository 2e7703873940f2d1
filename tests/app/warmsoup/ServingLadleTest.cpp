#include <gtest/gtest.h>

#include "tests/app/warmsoup/ServingKit.h"

namespace {

using servingkit::Serving;
using servingkit::kW2;
using eng::Vec2;

// ---- ladling ------------------------------------------------------------------------------

TEST_F(Serving, TheViewZoomsInOnThePotAndTheBowl) {
    host::game().enterScene("warmsoup", {.isSoupFinish = true});
    EXPECT_FLOAT_EQ(main()->scale(), 1.3f);
    EXPECT_EQ(main()->_sitPobo->currentClip(), "fpb_jjdj2");
    EXPECT_EQ(main()->_sitPobo->getBone("fpb1_zz").getPosition(), (Vec2{0, -45}));
    advance(0.5f);
    EXPECT_FLOAT_EQ(main()->scale(), 1.4f);
    EXPECT_NEAR(main()->getPosition().y, 139, 1e-3);
    EXPECT_EQ(main()->_potPos, (Vec2{kW2 + 90, 155}));
    EXPECT_EQ(main()->_bowlPos, (Vec2{kW2 - 80, 140}));
    ASSERT_TRUE(main()->_bowl);
    EXPECT_FALSE(main()->_bowlUp->isVisible());
    advance(0.6f);
    EXPECT_EQ(main()->_bowl->getPosition(), main()->_bowlPos);
    EXPECT_TRUE(main()->_bowlUp->isVisible());
    EXPECT_EQ(main()->_spoon->getPosition(), (Vec2{kW2 + 120, 210}));
    EXPECT_FALSE(main()->_spoon->_lock);
    // She breathes once her expectant clip is over; its second sound came at 2.8 s.
    advance(1.8f);
    EXPECT_EQ(played({"sfx23730008", "sfx23730009"}), (std::vector<std::string>{"sfx23730008", "sfx23730009"}));
    EXPECT_EQ(main()->_sitPobo->currentClip(), "fpb_jjhx");
}

TEST_F(Serving, ALadleFollowsTheFingerByItsTravelOverTheZoomAndTestsThePlaceBeforeTheClamp) {
    enter({.isSoupFinish = true});
    untilLadleReady();
    auto* ladle = main()->_spoon.get();
    // An empty ladle taken straight to the bowl does nothing.
    carry(ladle, main()->_bowlPos, main()->_scale, 1);
    EXPECT_TRUE(ladle->_isScoop);
    EXPECT_FALSE(ladle->_lock);
    EXPECT_EQ(ladle->getPosition(), main()->_bowlPos);
    // At the pot it scoops at once.
    carry(ladle, main()->_potPos, main()->_scale, 1);
    EXPECT_FALSE(ladle->_isScoop);
    EXPECT_TRUE(ladle->_lock);
    untilLadleUnlocked();
    ASSERT_EQ(ladle->getPosition(), (Vec2{kW2 + 120, 210}));

    // 140 of finger travel moves it 100 on the zoomed layer.
    Vec2 start = center(ladle);
    down(0, start);
    step();
    EXPECT_FLOAT_EQ(ladle->scale(), 0.55f);
    move(0, start + Vec2{-140, 0});
    step();
    EXPECT_NEAR(ladle->getPosition().x, kW2 + 20, 1e-3);
    EXPECT_NEAR(ladle->getPosition().y, 210, 1e-3);
    // A full ladle back at the pot does nothing.
    move(0, start + (main()->_potPos - Vec2{kW2 + 120, 210}) * 1.4f);
    step();
    EXPECT_FALSE(ladle->_lock);
    // Below the bowl and off the screen: 130 from the bowl before the clamp, so no pour,
    // although the clamp lifts it to within 100.
    Vec2 below{main()->_bowlPos.x, main()->_bowlPos.y - 130};
    move(0, start + (below - Vec2{kW2 + 120, 210}) * 1.4f);
    step();
    EXPECT_FALSE(ladle->_lock);
    EXPECT_TRUE(!ladle->_isScoop);
    EXPECT_LE(dv::PT::distance(ladle->getPosition(), main()->_bowlPos), 100);
    EXPECT_GT(ladle->getPosition().y, below.y);
    // 80 below the bowl before the clamp: it pours.
    Vec2 near{main()->_bowlPos.x, main()->_bowlPos.y - 80};
    move(0, start + (near - Vec2{kW2 + 120, 210}) * 1.4f);
    step();
    EXPECT_TRUE(ladle->_lock);
    EXPECT_TRUE(ladle->_isScoop);
    up(0, start);
    step();
    EXPECT_FLOAT_EQ(ladle->scale(), 0.5f);
}

TEST_F(Serving, TheLadlePulsesWhenIdleAndOnlyAReleaseOfAnUnlockedLadleOpensThePulseAgain) {
    enter({.isSoupFinish = true});
    untilLadleReady();
    auto* ladle = main()->_spoon.get();
    auto pulsing = [&] {
        const auto* st = common::PMethod.find(ladle);
        return st && st->_guideAction.has_value();
    };
    EXPECT_TRUE(pulsing());
    advance(3.1f);
    EXPECT_EQ(played({"23700001"}).size(), 1u);
    EXPECT_GT(ladle->scale(), 0.5f);
    // A scoop: the pulse stops at the touch and stays off after the ladle unlocks.
    carry(ladle, main()->_potPos, main()->_scale);
    EXPECT_FALSE(pulsing());
    untilLadleUnlocked();
    advance(4);
    EXPECT_FALSE(pulsing());
    EXPECT_FLOAT_EQ(ladle->scale(), 0.5f);
    // A touch of the unlocked ladle that ends elsewhere opens it again.
    carry(ladle, ladle->getPosition() + Vec2{-30, 40}, main()->_scale);
    EXPECT_TRUE(pulsing());
}

TEST_F(Serving, ThreeLadlesGoFromThePotIntoTheBowlAndThenPotAndLadleLeave) {
    enter({.isSoupFinish = true});
    untilLadleReady();
    auto* ladle = main()->_spoon.get();
    auto* pot = main()->_pot.get();
    auto* bowl = main()->_bowl.get();
    ASSERT_TRUE(pot && bowl);
    const std::vector<std::string> sinks{"warmsoup/pot/soup/part1/frame_3.png", "warmsoup/pot/soup/part2/frame_2.png",
                                         "warmsoup/pot/soup/part3/frame_2.png"};
    const std::vector<std::string> fills{"warmsoup/bowl/part1/frame_4.png", "warmsoup/bowl/part2/frame_3.png",
                                         "warmsoup/bowl/part3/frame_5.png"};
    for (int k = 1; k <= 3; ++k) {
        untilLadleUnlocked();
        EXPECT_EQ(ladle->_times, k);
        carry(ladle, main()->_potPos, main()->_scale);
        EXPECT_FALSE(ladle->_isScoop);
        advance(0.8f + 0.3f);
        EXPECT_EQ(pot->_soup->getFile(), sinks[static_cast<size_t>(k - 1)]) << k;
        EXPECT_EQ(pot->isStopSmoke, k == 3);
        untilLadleUnlocked();
        carry(ladle, main()->_bowlPos, main()->_scale);
        EXPECT_TRUE(ladle->_isScoop);
        advance(0.4f);
        EXPECT_EQ(ladle->getPosition(), (Vec2{kW2 - 30, 200}));
        EXPECT_EQ(ladle->z(), 9);  // behind the bowl's rim while it pours
        advance(1.1f);
        ASSERT_TRUE(bowl->_soup);
        EXPECT_EQ(bowl->_soup->getFile(), fills[static_cast<size_t>(k - 1)]) << k;
        EXPECT_TRUE(eng::alive(bowl->_Particle));
    }
    EXPECT_EQ(played({"sfx23728031"}).size(), 3u);
    EXPECT_EQ(played({"sfx23728032"}).size(), 3u);
    // The third pour ends the ladling whatever the child does next.
    std::weak_ptr<eng::Node> potRef = main()->_pot, ladleRef = main()->_spoon, upRef = main()->_up;
    advance(0.4f);
    EXPECT_FALSE(eng::alive(potRef));
    EXPECT_FALSE(eng::alive(ladleRef));
    EXPECT_FALSE(eng::alive(upRef));
    EXPECT_EQ(main()->_bowlPos, (Vec2{kW2, 140}));
    EXPECT_FALSE(dv::NV::isAdShown());
    advance(0.8f);
    EXPECT_EQ(bowl->getPosition(), (Vec2{kW2, 140}));
    EXPECT_FLOAT_EQ(main()->scale(), 1.3f);
    EXPECT_NEAR(main()->getPosition().y, 0, 1e-3);
    EXPECT_TRUE(dv::NV::isAdShown());
    EXPECT_EQ(std::count(dv::NV::calls().begin(), dv::NV::calls().end(), "addAd"), 1);
    ASSERT_TRUE(main()->_spoonMini);
}

}  // namespace
