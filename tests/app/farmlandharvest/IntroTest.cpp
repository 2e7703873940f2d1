// The scene and its intro: the layers, the banner, the two lines with and without voice
// lengths, the bubble and the talk shuffle, and the start of the play.
#include <set>

#include "app/farmlandharvest/layer/CartoonLayer.h"
#include "app/farmlandharvest/node/Frame.h"
#include "app/farmlandharvest/scene/FarmlandharvestScene.h"
#include "framework/Native.h"
#include "tests/app/farmlandharvest/HarvestKit.h"

namespace {

using harvestkit::Stage;

class Intro : public harvestkit::Fixture {
protected:
    static farmlandharvest::Cartoon* cartoon() {
        auto* s = dv::D::getRunningDvScene();
        return s ? dynamic_cast<farmlandharvest::Cartoon*>(s->getCartoonLayer()) : nullptr;
    }
    // Seconds from now until the clip starts (history grows), or -1 after `limit`.
    float secondsUntil(const std::string& clip, float limit) {
        const int before = played(clip);
        for (int f = 0; f <= static_cast<int>(limit * 60); ++f) {
            if (played(clip) > before) return static_cast<float>(f) / 60;
            step();
        }
        return -1;
    }
};

TEST_F(Intro, TheSceneNamesItsThreeLayersAndShowsTheBanner) {
    for (const dv::Params& p : {dv::Params{}, dv::Params{.isSpread = false}, dv::Params{.isSpread = true}}) {
        SCOPED_TRACE(p.str());
        dv::NV::clear();
        enter(p);
        auto* scene = dynamic_cast<farmlandharvest::Farmlandharvest*>(dv::D::getRunningDvScene());
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->_isSpread, p.isSpread.value_or(false));
        EXPECT_EQ(scene->getLayerNames(), (std::vector<std::string>{"main", "cartoon", "button"}));
        EXPECT_TRUE(scene->getCartoonLayer());
        EXPECT_EQ(scene->_id, 7);
        EXPECT_EQ(scene->_season, "autumn");
        EXPECT_EQ(scene->getModularName(), "Farmlandharvest");
        EXPECT_EQ(dv::NV::calls(), (std::vector<std::string>{"addAd"}));
    }
}

// v237140 follows v237139 by the first line's length; the talk ends after both.
TEST_F(Intro, TheTwoLinesFollowTheVoiceLengthsOrTheFallbacks) {
    struct Case {
        bool lengths;
        float l1, l2;
    };
    for (const Case& c : {Case{true, 3.5f, 4.5f}, Case{false, 3, 5}}) {
        SCOPED_TRACE(c.lengths);
        restart();
        if (!c.lengths) dropVoiceLengths();
        enter();
        const float first = secondsUntil("v237139", 3);
        ASSERT_GE(first, 0);
        EXPECT_NEAR(secondsUntil("v237140", 10), c.l1, 1.5f / 60);
        ASSERT_TRUE(cartoon()->_panda);
        advance(c.l2 - 0.1f);
        EXPECT_TRUE(cartoon()->isTalking());
        advance(0.2f);
        EXPECT_FALSE(cartoon()->isTalking());
    }
}

TEST_F(Intro, OneBubbleTurnsItsPlantsIntoSacksAndGoes) {
    enter();
    auto* c = cartoon();
    ASSERT_TRUE(until(Stage::Building, 1));
    for (int f = 0; f < 120 && !c->_frame; ++f) step();
    ASSERT_TRUE(c->_frame);
    auto* bubble = c->_frame.get();
    c->loadImageFrame();
    EXPECT_EQ(c->_frame.get(), bubble);
    EXPECT_EQ(findAll("Frame").size(), 1u);
    EXPECT_EQ(bubble->_rice.size(), 6u);
    EXPECT_FALSE(bubble->_richRice->isVisible());
    // The sacks show 4 s after the bubble was made: 0.1 s, its growth of 0.5 s (a quarter of
    // v237139's 3.5 s, at most 0.5), its wait of 3 s, then 0.4 s of the change.
    advance(3.9f);
    EXPECT_FALSE(bubble->_richRice->isVisible());
    advance(0.2f);
    EXPECT_TRUE(bubble->_richRice->isVisible());
    EXPECT_FALSE(bubble->_rice[0]->isVisible());
    EXPECT_EQ(played("23709002"), 1);
    ASSERT_TRUE(until(Stage::DriveIn, 15));
    EXPECT_EQ(findAll("Frame").size(), 0u);
    c->removeImageFrame();  // nothing left to remove
    step();
}

TEST_F(Intro, EveryThreeTalksShowTheThreeClipsOnceInAFreshOrder) {
    enter();
    auto* c = cartoon();
    std::vector<std::vector<int>> rounds;
    for (int round = 0; round < 4; ++round) {
        std::vector<int> clips;
        for (int k = 0; k < 3; ++k) {
            c->speaking();
            clips.push_back(c->_panda ? c->_panda->currentClip().back() - '0' : 0);
        }
        EXPECT_EQ(std::set<int>(clips.begin(), clips.end()), (std::set<int>{1, 2, 3})) << "round " << round;
        rounds.push_back(clips);
    }
    EXPECT_FALSE(rounds[0] == rounds[1] && rounds[1] == rounds[2] && rounds[2] == rounds[3]);
}

TEST_F(Intro, GameStartDrivesTheHarvesterInUnlessSpreading) {
    for (bool spread : {false, true}) {
        SCOPED_TRACE(spread);
        restart();
        enter({.isSpread = spread});
        for (int f = 0; f < 60 * 20 && eng::Mixer::get().clipName(eng::Mixer::get().music()) != "bgm23702"; ++f) step();
        EXPECT_EQ(eng::Mixer::get().clipName(eng::Mixer::get().music()), "bgm23702");
        EXPECT_EQ(played("bgm23701"), 1);
        EXPECT_EQ(played("v237141"), spread ? 0 : 1);
        if (!spread) {
            EXPECT_EQ(main()->stage(), Stage::DriveIn);
        }
    }
}

}  // namespace
