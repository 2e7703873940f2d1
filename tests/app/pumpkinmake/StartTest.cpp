// The start stages of the batter scene and its opening with the steamed pieces.
#include <gtest/gtest.h>

#include "app/common/constant/PublicMethod.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/app/pumpkinmake/MakeKit.h"

namespace {

using pumpkinmake::Stage;

class StartStages : public makekit::Fixture {};

TEST_F(StartStages, EachStartShowsItsStageAtOnceAndItsNextOneWhenThePlateHasGone) {
    struct Row {
        int stage;
        size_t contents;      // content layers in the bowl at once
        bool egg, whisk, mould;  // 1.6 s after the start
    };
    const Row rows[] = {{2, 3, true, false, false}, {3, 4, false, true, false}, {4, 0, false, false, false},
                        {5, 0, false, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        enter(r.stage);
        auto* bowl = Road::bowl();
        ASSERT_TRUE(bowl);
        EXPECT_EQ(bowl->_things.size(), r.contents);
        for (auto& b : bowl->_blocks) EXPECT_TRUE(b.node->isVisible());  // the pieces are in from the start
        advance(1.4f);
        EXPECT_FALSE(Road::theEgg() || Road::agitator() || Road::mould());
        advance(0.2f);
        EXPECT_EQ(Road::theEgg() != nullptr, r.egg);
        EXPECT_EQ(Road::agitator() != nullptr, r.whisk);
        EXPECT_EQ(Road::agitator() != nullptr, main->whisk().progressBar() != nullptr);
        EXPECT_EQ(Road::mould() != nullptr, r.mould);
        // The ingredient plate never came in.
        EXPECT_GT(main->ingredients().plate()->px(), dv::V::w());
        EXPECT_EQ(heard("v237162"), 0);
    }
}

TEST_F(StartStages, StageFourShowsTheFinishedBatterWithoutAWhiskAndSendsTheBowlAside) {
    enter(4);
    advance(1.55f);
    auto* bowl = Road::bowl();
    ASSERT_TRUE(bowl && bowl->_stir);
    EXPECT_EQ(bowl->_stir->getFile(), "pumpkinmake/bowlstir/4/01.png");
    EXPECT_EQ(bowl->_stir->opacity(), 255);
    EXPECT_FALSE(Road::agitator());
    advance(1);  // past the first clip's end: its tail was cancelled
    EXPECT_EQ(bowl->_stir->getFile(), "pumpkinmake/bowlstir/4/01.png");
    EXPECT_FALSE(Road::agitator());
    EXPECT_GT(bowl->px(), dv::V::w());  // aside 0.5 s after the batter, in 0.3 s
    ASSERT_TRUE(Road::mould());
    EXPECT_EQ(main->stage(), Stage::Crusts);
    EXPECT_TRUE(main->filling().skinplate());
}

TEST_F(StartStages, StageFiveFillsTheFourCupsWithoutCrustsAndBringsTheBottles) {
    enter(5);
    advance(1.55f);
    auto* mould = Road::mould();
    ASSERT_TRUE(mould);
    EXPECT_TRUE(mould->_fullnodes.empty());
    for (auto& cup : mould->_nodes) EXPECT_TRUE(cup->isVisible());
    EXPECT_FALSE(findByName("edge1", mould));
    EXPECT_FALSE(main->filling().skinplate());
    advance(0.5f);  // the bowl has left: the banner shows
    EXPECT_FALSE(Road::bowl());
    ASSERT_FALSE(dv::NV::calls().empty());
    EXPECT_EQ(dv::NV::calls().back(), "addAd");
    advance(0.6f);
    EXPECT_EQ(main->stage(), Stage::Sprinkles);
    EXPECT_NEAR(mould->px(), dv::V::w_2() - 100, 0.01f);
    EXPECT_TRUE(Road::panel());
}

TEST_F(StartStages, AnyOtherValueBuildsTheKitchenOnly) {
    for (int stage : {0, 6, -3}) {
        SCOPED_TRACE(stage);
        enter(stage);
        advance(4);
        EXPECT_EQ(main->stage(), Stage::Kitchen);
        EXPECT_FALSE(Road::theEgg() || Road::agitator() || Road::mould() || main->pieces().fallplate());
        EXPECT_GT(main->ingredients().plate()->px(), dv::V::w());
        EXPECT_TRUE(Road::bowl()->_things.empty());
    }
}

TEST_F(StartStages, WithoutParametersThePiecesJumpInAndThePlateComesWithItsVoice) {
    enter();
    auto* bowl = Road::bowl();
    EXPECT_EQ(main->stage(), Stage::Pieces);
    EXPECT_FLOAT_EQ(bowl->px(), dv::V::w_2());
    for (auto& b : bowl->_blocks) EXPECT_FALSE(b.node->isVisible());
    EXPECT_EQ(heard("sfx23723023"), 1);
    advance(0.75f);  // the slide and the tilt
    EXPECT_TRUE(main->pieces().steam());
    // The fifth piece goes first, 0.1 s after the tilt, and is in 0.3 s later.
    advance(0.45f);
    EXPECT_TRUE(bowl->_blocks[4].node->isVisible());
    EXPECT_FALSE(bowl->_blocks[0].node->isVisible());
    advance(0.45f);
    for (auto& b : bowl->_blocks) EXPECT_TRUE(b.node->isVisible());
    EXPECT_EQ(main->stage(), Stage::Pieces);
    advance(0.35f);  // 0.9 s after the tilt the plate of pieces leaves, in 0.3 s
    EXPECT_EQ(main->stage(), Stage::Ingredients);
    EXPECT_EQ(heard("v237162"), 1);
    EXPECT_FALSE(main->pieces().fallplate());
    advance(0.6f);
    EXPECT_NEAR(bowl->px(), bowl->_iniP.x, 0.01f);
    EXPECT_NEAR(main->ingredients().plate()->px(), 699.6f + host::settings().X_OFFSET, 0.01f);
}

}  // namespace
