/*
 * Checks the second half of the making: the pot replacing the cutting board, the stove's fire
 * sound, the flavour menu with its tick, the stirring and the finish. Most tests enter at a quick
 * index and then call the main layer's own steps in the order play would, isLoadOK before
 * curflavourFinish for each flavour. Results are read from the view node, the weak pointers the
 * layer keeps and the mixer's history.
 */
#include <gtest/gtest.h>

#include "tests/app/warmsoupmake/MakingHubKit.h"

namespace {

using makinghubkit::MakingHub;
using eng::Vec2;
using warmsoupmake::Stage;

// ---- pot, flavours, stirring --------------------------------------------------------------

TEST_F(MakingHub, ThePotStageClearsTheViewNodeAndBringsPotStoveAndSoupPlate) {
    enter({.quickIndex = 2});
    auto kernel = dv::D::img("warmsoupmake/UI/corn.png");  // a kernel on the plate
    kernel->to(main()->_viewNode, 10);
    // The kernel is listed with the corns as well as parented, as one left over from the corn
    // stage, so that clearing the stage has something to destroy.
    main()->_corns.push_back(kernel);
    main()->initFlavor();
    EXPECT_TRUE(kernel->isDestroyed());
    EXPECT_EQ(count<warmsoupmake::Board>(), 0u);
    EXPECT_EQ(count<warmsoupmake::Strippingcorn>(), 0u);
    auto* pot = one<warmsoupmake::Pot>();
    ASSERT_TRUE(pot);
    EXPECT_EQ(pot->getPosition(), (Vec2{-51.9f, -39.2f}));
    EXPECT_EQ(pot->_image, "warmsoupmake/pot/1.png");
    auto* stove = one<warmsoupmake::Stove>();
    ASSERT_TRUE(stove);
    EXPECT_EQ(stove->getPosition(), (Vec2{7, -87}));
    auto* plate = one<warmsoupmake::Plate>();
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->_id, 1);
    EXPECT_EQ(plate->z(), 70);
    // The plate waits 300 past the right edge, x = 780, and the layer remembers that place in
    // _soupPlatePos.
    EXPECT_EQ(plate->getPosition(), (Vec2{480 + 300, 122}));
    EXPECT_EQ(main()->_soupPlatePos, plate->getPosition());
    EXPECT_FALSE(dv::NV::isAdShown());
    // The whole list is compared, so a second removeAd or any other recorded call on the way to
    // the pot fails here.
    EXPECT_EQ(dv::NV::calls(), (std::vector<std::string>{"removeAd"}));
}

TEST_F(MakingHub, TheFireSoundPlaysItsLightingOnceThenLoopsTheBurningUntilItIsLetGo) {
    enter({.quickIndex = 5});
    main()->subsectionEffect(2);
    auto& mixer = eng::Mixer::get();
    const dv::SoundHandle h = main()->_handle;
    ASSERT_TRUE(mixer.isPlaying(h));
    EXPECT_EQ(mixer.clipName(h), "sfx23723117");
    double highest = 0, lowestAfterWrap = 100;
    // A loop shows only as the position jumping back. Until the first jump the low positions
    // belong to the lighting, so lowestAfterWrap starts counting from there.
    bool wrapped = false;
    double last = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        step();
        double pos = mixer.position(h);
        if (pos < last) wrapped = true;
        if (wrapped) lowestAfterWrap = std::min(lowestAfterWrap, pos);
        highest = std::max(highest, pos);
        last = pos;
    }
    EXPECT_TRUE(mixer.isPlaying(h));
    EXPECT_TRUE(wrapped);
    // The burning loops between 2.025 and 8.41. The 0.02 allows for a position that is read once a
    // step, a little more than one frame at 60 a second.
    EXPECT_LE(highest, 8.41 + 0.02);
    EXPECT_GE(lowestAfterWrap, 2.025);
    EXPECT_LE(lowestAfterWrap, 2.025 + 0.02);
    // A new fire sound replaces the old; segment 1 loops the lighting.
    main()->subsectionEffect(1);
    EXPECT_FALSE(mixer.isPlaying(h));
    const dv::SoundHandle h1 = main()->_handle;
    highest = 0;
    for (int f = 0; f < 60 * 5; ++f) {
        step();
        highest = std::max(highest, mixer.position(h1));
    }
    EXPECT_LE(highest, 2.024 + 0.02);
    // Segment 1 jumps back to no earlier than 0.11, not to the start of the clip.
    EXPECT_GE(mixer.position(h1), 0.11);
    // Let go, it plays out to its end (9 s) and stops.
    main()->subsectionEffect(2);
    const dv::SoundHandle h2 = main()->_handle;
    // Eight seconds stop short of the loop's end at 8.41, so the sound is let go before it has
    // wrapped. Another 1.1 make 9.1, just past the clip's end at 9.
    advance(8);
    main()->stopSubsectionEffect();
    advance(1.1f);
    EXPECT_FALSE(mixer.isPlaying(h2));
    main()->stopSubsectionEffect();  // nothing to clear: nothing happens
}

TEST_F(MakingHub, LeavingWithTheFireBurningStopsItsSound) {
    for (int quick : {5, 6, 7}) {
        eng::Director::reset();
        enter({.quickIndex = quick});
        main()->subsectionEffect(2);  // the stove's fire
        const dv::SoundHandle h = main()->_handle;
        advance(3);
        host::game().enterScene("select", {.id = 10}, "fade", 0.5f, eng::Color3B{255, 255, 255});
        // One step is far less than the 0.5 fade, so the sound has to stop with the change of
        // scene and not when the fade is over.
        step();
        EXPECT_FALSE(eng::Mixer::get().isPlaying(h)) << quick;
    }
}

TEST_F(MakingHub, AfterTheSecondFlavourATapOnTheTickStartsTheStirring) {
    enter({.quickIndex = 6});
    // One flavour as the menu reports it: isLoadOK first, which brings the tick at the second
    // flavour, then curflavourFinish, which takes the id off the list.
    auto flavour = [&](int id) {
        main()->isLoadOK();
        main()->curflavourFinish(id);
    };
    flavour(1);
    auto* menu = live(main()->_ui);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->_isFlavour);
    EXPECT_TRUE(menu->_clickMove);
    EXPECT_EQ(main()->curFoods(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(live(main()->_okBtn));
    flavour(2);
    auto* ok = live(main()->_okBtn);
    ASSERT_TRUE(ok);
    EXPECT_EQ(played({"sfx23726037"}).size(), 1u);
    EXPECT_EQ(ok->z(), 69);
    EXPECT_EQ(ok->_pos, (Vec2{650 - 480, 780 + 40 - 360}));
    const auto heldMenu = main()->_ui.lock();  // held: it goes once it has slid out
    menu = heldMenu.get();
    ASSERT_TRUE(menu);
    // Four flavours were left after the first and the menu still moved; with three left it stays
    // still.
    EXPECT_FALSE(menu->_clickMove);
    EXPECT_EQ(*menu->_pendingFood, (std::vector<int>{3, 4, 5}));
    main()->loadOkBtn();  // once only
    EXPECT_EQ(live(main()->_okBtn), ok);
    EXPECT_EQ(findAll("Okbtn").size(), 1u);

    advance(1);  // swung in
    ASSERT_TRUE(ok->button);
    tap(center(ok->button.get()));
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    auto* spoon = one<warmsoupmake::Spoon>();
    // Put in above the screen at (-50, H/2 + 200), it is coming down.
    EXPECT_FLOAT_EQ(spoon->px(), -50);
    // It starts at 360 + 200 = 560, so above 510 means it has come down by less than 50.
    EXPECT_GT(spoon->py(), 360 + 150);
    EXPECT_FLOAT_EQ(spoon->scale(), 0.8f);
    EXPECT_EQ(spoon->z(), 33);
    advance(0.6f);
    // The menu is already destroyed here; heldMenu is what keeps its fields readable.
    EXPECT_TRUE(menu->_lock);
    EXPECT_TRUE(menu->isDestroyed()) << "slid out and removed";
    EXPECT_FALSE(live(main()->_ui));
    EXPECT_EQ(played({"sfx23726038"}).size(), 1u);
    // The menu's removal must not bring a second spoon after the one the tap brought.
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    EXPECT_EQ(main()->stage(), Stage::Stirring);
}

TEST_F(MakingHub, AThirdFlavourLocksTheTickWhichLeavesAndTheStirringStartsOnce) {
    enter({.quickIndex = 6});
    for (int id : {1, 2}) {
        main()->isLoadOK();
        main()->curflavourFinish(id);
    }
    advance(1);
    auto* ok = live(main()->_okBtn);
    ASSERT_TRUE(ok);
    // Set by hand in place of a real third flavour. With the lock on, isLoadOK sends the tick away
    // without starting the stirring, and the next curflavourFinish removes the menu and brings the
    // spoon.
    ok->_lock = true;  // the third flavour is taken
    main()->isLoadOK();  // ... and done: the tick leaves and only locks the menu
    EXPECT_EQ(played({"sfx23726038"}).size(), 1u);
    EXPECT_TRUE(live(main()->_ui)->_lock);
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 0u);
    main()->curflavourFinish(4);  // it has left
    EXPECT_FALSE(live(main()->_ui));
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    // 1, 2 and 4 are taken from {1, 2, 3, 4, 5}.
    EXPECT_EQ(main()->curFoods(), (std::vector<int>{3, 5}));
    EXPECT_EQ(main()->stage(), Stage::Stirring);
    // Time for anything still pending from the tick to run out; it must not start the stirring
    // again.
    advance(2);
    EXPECT_EQ(count<warmsoupmake::Spoon>(), 1u);
    EXPECT_EQ(count<warmsoupmake::Ui>(), 0u);
}

TEST_F(MakingHub, TheStirringBringsItsBarAndTheFinishShowsOnceThenDims) {
    enter({.quickIndex = 7});
    main()->loadBar();
    auto* bar = live(main()->_bar);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getPosition(), (Vec2{-480 - 200, -40}));
    EXPECT_EQ(bar->_image, "warmsoupmake/bar/bottom.png");
    EXPECT_EQ(bar->z(), 4);

    auto* pot = live(main()->_pot);
    // The finish swaps two pictures: the hidden _falseUp is shown and the rim handed to keepRim is
    // hidden. Both are put in by hand because this test skips the stirring that leads up to it.
    pot->_falseUp = dv::D::img("warmsoupmake/pot/1.png");
    pot->_falseUp->to(pot).hide();
    auto rim = dv::D::img("warmsoupmake/pot/1.png");
    rim->to(main()->_viewNode, 50);
    main()->keepRim(rim);
    main()->soupFinish();
    // The second call must add no sound, as the single play below shows.
    main()->soupFinish();
    EXPECT_EQ(played({"sfx23728038"}).size(), 1u);
    auto* sparkle = live(main()->_finishParticle);
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->getFile(), "particle/zhuwanla.plist");
    EXPECT_EQ(sparkle->getPosition(), (Vec2{-51.9f, -39.2f}));
    EXPECT_EQ(main()->stage(), Stage::Finish);
    advance(1.05f);
    EXPECT_FALSE(live(main()->_finishParticle));
    EXPECT_TRUE(pot->_falseUp->isVisible());
    EXPECT_FALSE(rim->isVisible());

    main()->loadMask();
    auto* mask = live(main()->_mask);
    ASSERT_TRUE(mask);
    // Twice 960 x 720 each way, so the dimming reaches well past the screen's edges.
    EXPECT_EQ(mask->getContentSize(), (eng::Size{1920, 1440}));
    EXPECT_EQ(mask->getPosition(), (Vec2{480, 360}));
    EXPECT_EQ(mask->getLocalZOrder(), 0);
    EXPECT_EQ(mask->getOpacity(), 0);
    advance(0.35f);
    EXPECT_EQ(mask->getOpacity(), 150);
}

}  // namespace
