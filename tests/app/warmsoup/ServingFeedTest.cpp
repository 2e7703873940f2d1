/*
 * Feeds the seated heroine through simulated touches and checks what follows: the bowl's pictures,
 * the sounds, the spoon's lock and the way out to "select". The feeding tests enter with both
 * parameters set, which skips the ladling, and then drag the small spoon to the bowl. A dip locks
 * the spoon, and spoonful() first waits for it to unlock, so repeated calls pace themselves. The
 * last test leaves the spoon alone and swaps the picture on one of the heroine's bones.
 */
#include <gtest/gtest.h>

#include "tests/app/warmsoup/ServingKit.h"

namespace {

using servingkit::Serving;
using servingkit::kW2;
using eng::Vec2;

// ---- feeding ------------------------------------------------------------------------------

TEST_F(Serving, FourSpoonfulsWithMouthSoundsInTurnThenTheHandBack) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    auto* bowl = main()->_bowl.get();
    auto* pobo = main()->_sitPobo.get();
    // The last picture of spoonfuls 1 to 3.
    const std::vector<std::string> drained{"warmsoup/bowl/part3/frame_3.png", "warmsoup/bowl/part2/frame_3.png",
                                           "warmsoup/bowl/part1/frame_4.png"};
    for (int n = 1; n <= 4; ++n) {
        spoonful();
        EXPECT_TRUE(main()->_spoonMini->_lock) << n;
        EXPECT_FALSE(pobo->_eatFinish);
        advance(1.35f);
        // The list holds three pictures, so the fourth spoonful must not index it; its result is
        // the hidden soup checked after the loop.
        if (n < 4) {
            EXPECT_EQ(bowl->_soup->getFile(), drained[static_cast<size_t>(n - 1)]) << n;
        }
    }
    EXPECT_FALSE(bowl->_soup->isVisible());
    advance(1.0f);
    EXPECT_TRUE(pobo->_eatFinish);
    // The mouth opened four times, the sounds in turn.
    EXPECT_EQ(played({"sfx23730039", "sfx23730040"}),
              (std::vector<std::string>{"sfx23730039", "sfx23730040", "sfx23730039", "sfx23730040"}));
    // Zeroed here so that the single reset expected at the end can only come from the way out of
    // the scene.
    dv::hotUpdate::clearCount();
    // Stops at the first step after which the newest entry is no longer "warmsoup". The bound of
    // 600 steps keeps a scene that never leaves from hanging the test; the checks on the entry
    // then fail instead.
    for (int i = 0; i < 600 && host::game().lastEntry()->name == "warmsoup"; ++i) step();
    EXPECT_EQ(played({"sfx23730041"}).size(), 4u);
    EXPECT_EQ(pobo->currentClip(), "fpb_zz4");
    EXPECT_EQ(played({"sfx23730043", "sfx23727024"}).size(), 2u);
    const auto* e = host::game().lastEntry();
    EXPECT_EQ(e->name, "select");
    EXPECT_EQ(e->params, (dv::Params{.id = 10}));
    EXPECT_EQ(e->transition, "fade");
    EXPECT_EQ(e->seconds, 0.5f);
    EXPECT_EQ(e->colour, (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
    // After the fourth spoonful the spoon slid away.
    EXPECT_EQ(main()->_spoonMini->getPosition(), (Vec2{2 * kW2 + 100, 200}));
}

// Neither the pot nor the ladle is built on this path, and the layer stands at 1.3 from the first
// step.
TEST_F(Serving, TheDirectStartShowsTheBannerAndAFullBowlInTheMiddle) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    EXPECT_TRUE(dv::NV::isAdShown());
    EXPECT_FLOAT_EQ(main()->scale(), 1.3f);
    EXPECT_FALSE(main()->_pot);
    EXPECT_FALSE(main()->_spoon);
    EXPECT_EQ(main()->_bowl->getPosition(), (Vec2{kW2, 140}));
    EXPECT_EQ(main()->_bowlUp->getPosition(), (Vec2{kW2, 140}));
    EXPECT_TRUE(main()->_bowlUp->isVisible());
    EXPECT_EQ(main()->_bowl->_soup->getFile(), "warmsoup/bowl/part3/frame_3.png");
    EXPECT_FALSE(main()->_bowl->_Particle);
    // The first spoonful drains frames 5, 4 and 3 of part 3, 0.1 s each.
    spoonful();
    // Only changes are recorded, so 90 samples shrink to the few pictures shown. The full bowl
    // already displays frame_3, which is why that name both opens the list and ends it: 3 at rest,
    // then 5, 4, 3 while draining.
    std::vector<std::string> seen;
    for (int f = 0; f < 90; ++f) {
        step();
        std::string t = main()->_bowl->_soup->getFile();
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"warmsoup/bowl/part3/frame_3.png", "warmsoup/bowl/part3/frame_5.png",
                                              "warmsoup/bowl/part3/frame_4.png", "warmsoup/bowl/part3/frame_3.png"}));
    // Counted after the spoonful as well, so feeding must not ask for the banner a second time.
    EXPECT_EQ(std::count(dv::NV::calls().begin(), dv::NV::calls().end(), "addAd"), 1);
}

TEST_F(Serving, AFingerHeldAtTheDipFeedsOneSpoonfulOnly) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    untilSpoonminiUnlocked();
    auto spoon = main()->_spoonMini;  // held: a wrong road may leave the scene
    // 130 of finger travel moves the small spoon by 100.
    Vec2 start = center(spoon.get());
    down(0, start);
    step();
    move(0, start + Vec2{0, 130});
    step();
    // The layer's scale of 1.3 divides the travel: 200 + 130 / 1.3 = 300.
    EXPECT_NEAR(spoon->getPosition().y, 300, 1e-3);
    // Down to the bowl, and the finger stays down, wandering over the bowl for 20 s.
    Vec2 atBowl = start + (main()->_bowlPos - Vec2{kW2 + 100, 200}) * 1.3f;
    // The target is worked out from the first touch, not from the previous move. With the spoon's
    // place at (580, 200) and the bowl at (480, 140), the offset (-100, -60) becomes (-130, -78)
    // of finger travel.
    move(0, atBowl);
    step();
    EXPECT_TRUE(spoon->_lock);
    for (int f = 0; f < 1200; ++f) {
        // f % 7 - 3 runs from -3 to 3, so the finger really shifts at each step and keeps sending
        // moves near the bowl, also after the spoon has unlocked.
        move(0, atBowl + Vec2{static_cast<float>(f % 7) - 3, 0});
        step();
    }
    // One feeding takes the counter to 2. It must stay there although the spoon is unlocked again
    // with the finger still over the bowl; a second feeding under the same touch would also add
    // another sfx23730041.
    EXPECT_EQ(spoon->_times, 2);
    EXPECT_FALSE(spoon->_lock);
    EXPECT_EQ(played({"sfx23730041"}).size(), 1u);
    up(0, atBowl);
    step();
    // Lifting the finger must not count as a dip either.
    EXPECT_EQ(spoon->_times, 2);
}

TEST_F(Serving, TheTablePictureGoesOnTheSeatedHeroineAndAnUnknownPictureChangesNothing) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    auto* pobo = main()->_sitPobo.get();
    // The room's table stands in for a shipped file (a placeholder of the manifest): she sits
    // behind it.
    EXPECT_EQ(pobo->getBone("fpb1_zz").displayFile(), "warmsoup/bg/9.png");
    EXPECT_FLOAT_EQ(pobo->getBone("fpb1_zz").getScaleX(), 0.84f);
    EXPECT_EQ(pobo->getBone("fpb1_zz").getPosition(), (Vec2{0, -45}));
    // A picture found nowhere leaves the bone as it is.
    pobo->changeBoneWithFile("fpb1_zz", "warmsoup/bg/no-such-table.png", std::nullopt, 2);
    EXPECT_EQ(pobo->getBone("fpb1_zz").displayFile(), "warmsoup/bg/9.png");
    // The refused call asked for a scale of 2, so 0.84 shows that the scale is left alone along
    // with the picture.
    EXPECT_FLOAT_EQ(pobo->getBone("fpb1_zz").getScaleX(), 0.84f);
    // A real file counts too.
    auto dir = storeDir() / "pictures";
    std::filesystem::create_directories(dir / "warmsoup/bg");
    // copy_file throws if the target exists, so this needs a store folder without an earlier copy.
    std::filesystem::copy_file(std::string(AW_SOURCE_DIR) + "/res/particle/snow.png", dir / "warmsoup/bg/table.png");
    auto paths = eng::TextureCache::get().searchPaths();
    // The folder is added to the current search paths rather than replacing them, so the scene's
    // other pictures can still be found.
    paths.push_back(dir.string());
    eng::TextureCache::get().setSearchPaths(paths);
    pobo->changeBoneWithFile("fpb1_zz", "warmsoup/bg/table.png", std::nullopt, 0.5f);
    EXPECT_EQ(pobo->getBone("fpb1_zz").displayFile(), "warmsoup/bg/table.png");
    EXPECT_FLOAT_EQ(pobo->getBone("fpb1_zz").getScaleX(), 0.5f);
}

}  // namespace
