// The skirt scene's stages: the walk-in, the start at the flowers, the finale; the heroine's
// talk, ramp and photos.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_init.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/TextureCache.h"
#include "framework/Screen.h"
#include "tests/app/manualskirt/SkirtKit.h"

namespace manualskirt::test {
namespace {

namespace fs = std::filesystem;

class SkirtStages : public SkirtFixture {};

// Follows the scene from an empty table to the first bar, checking at each stage what must exist
// and what must not yet.
TEST_F(SkirtStages, AnEmptyTableWalksHerInThenThePopupAndTheLeafBar) {
    eng::Mixer::get().clearHistory();
    enter();
    EXPECT_EQ(main()->_stage, 1);
    EXPECT_EQ(main()->stage(), Stage::WalkIn);
    EXPECT_LT(main()->_pobo->px(), 0);
    EXPECT_EQ(main()->_pobo->currentClip(), "syspb_pao");
    // The walk is two clips played one after the other, so its length is their sum; she must stand
    // at the middle of the screen when both have run.
    const float walk = main()->_pobo->clipLength("syspb_pao") + main()->_pobo->clipLength("syspb_pao1");
    advance(walk);
    EXPECT_NEAR(main()->_pobo->px(), dv::V::w_2(), 0.5f);
    EXPECT_EQ(played("v237153"), 1);
    // The figure is made with the popup, so a test that touches fig() during the walk-in would use
    // a null pointer.
    EXPECT_FALSE(fig());
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::PopupOpening; }, 6));
    EXPECT_TRUE(fig());
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Leaves; }, 5));
    EXPECT_EQ(main()->_scrollview->getClassName(), "LeafBar");
    EXPECT_EQ(main()->_scrollview->_items.size(), 6u);
    EXPECT_EQ(main()->_scrollview->p(), Main::barPos());
    EXPECT_FALSE(main()->_okBtn->_enter);
}

// Starting at the flowers, the scene fills the rows itself: 4, 5 and 6 pieces, 15 in all. The row
// cues belong to a child's drops and must stay silent.
TEST_F(SkirtStages, StageTwoFillsThreeRandomRowsWithoutCuesAndBringsTheFlowers) {
    eng::Mixer::get().clearHistory();
    toStage(Stage::Flowers, {.stage = 2});
    EXPECT_EQ(main()->_stage, 2);
    for (auto& row : fig()->_leafLines) EXPECT_TRUE(row->_hasthing) << "row " << row->_id;
    ASSERT_EQ(fig()->_lineids1.size(), 3u);
    EXPECT_EQ(fig()->_lineids1[0].size(), 4u);
    EXPECT_EQ(fig()->_lineids1[1].size(), 5u);
    EXPECT_EQ(fig()->_lineids1[2].size(), 6u);
    EXPECT_TRUE(cues({"sfx23721010", "sfx23721011", "sfx23721012"}).empty());
    EXPECT_EQ(played("v237154"), 1);
    EXPECT_EQ(main()->_scrollview->getClassName(), "FlowerBar");
    EXPECT_EQ(main()->_scrollview->_items.size(), 5u);
}

// Enters at the last stage, where no popup, figure or bar is built and the scene ends by itself.
TEST_F(SkirtStages, StageThreeIsTheFinaleWearingBothPhotosAndHandsBackToSelect) {
    // No photos in the folder: the stock pictures are worn.
    enter({.stage = 3});
    EXPECT_NEAR(main()->_pobo->px(), dv::V::w_2(), 0.01f);
    EXPECT_EQ(main()->stage(), Stage::Finale);
    EXPECT_FALSE(fig());
    EXPECT_FALSE(main()->_scrollview);
    EXPECT_FALSE(findByClass("PopupMask"));
    // The frame node is there but scaled to zero, so it stays out of sight.
    EXPECT_EQ(main()->_frame->getScale(), 0);
    EXPECT_TRUE(findByClass("Cover") || findByClass("Iris"));
    advance(0.05f);
    EXPECT_EQ(main()->_pobo->getBone("syz_st").displayFile(), "manualcollect/shot/skirt.png");
    EXPECT_EQ(main()->_pobo->getBone("syz_mao_s").displayFile(), "manualcollect/shot/rattan.png");
    host::game().clearEntries();
    int frames = 0;
    // The limit of 900 frames is 15 s, well over the 8 s expected, and keeps a stuck finale from
    // looping without end.
    while (!host::game().lastEntry() && frames < 900) {
        EXPECT_FALSE(main()->_okBtn->_enter);
        step();
        ++frames;
    }
    // Counted from the scene's start: the two frames of the entry and the 0.05 s above.
    EXPECT_NEAR(static_cast<float>(frames + 2 + 3) * kit::kFrame, 8.0f, 1.5f * kit::kFrame);
    const auto* e = host::game().lastEntry();
    // Stops the test before the lines below would read through a null entry.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "select");
    EXPECT_EQ(e->params, (dv::Params{.id = 9}));
    EXPECT_EQ(e->transition, "fade");
    // A missing duration becomes 0 and fails against 0.5, so the check also proves that one was
    // given.
    EXPECT_FLOAT_EQ(e->seconds.value_or(0), 0.5f);
    EXPECT_EQ(e->colour.value_or(eng::Color3B{}), (eng::Color3B{255, 255, 255}));
}

// Plays the finale twice with different pictures under one file name. The name cannot tell them
// apart, so the end of the test compares pixels.
TEST_F(SkirtStages, PhotosInTheFolderAreWornAndARewrittenOneShowsAnew) {
    // Photos of this play stand in the folder (written as PNG by a first finale run).
    const std::string skirt = CAMERA_PHOTO_PATH + "/autumn/skirt.png";
    const std::string rattan = CAMERA_PHOTO_PATH + "/autumn/rattan.png";
    fs::create_directories(fs::path(skirt).parent_path());
    // Pictures from the game's own resources stand in as photos, and overwriting lets the test run
    // again over files it left before.
    fs::copy_file(std::string(AW_SOURCE_DIR) + "/res/manualheadwear/rattan/010007.png", skirt,
                  fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(AW_SOURCE_DIR) + "/res/manualheadwear/rattan/010003.png", rattan,
                  fs::copy_options::overwrite_existing);
    enter({.stage = 3});
    advance(0.1f);
    EXPECT_EQ(main()->_pobo->getBone("syz_st").displayFile(), skirt);
    EXPECT_EQ(main()->_pobo->getBone("syz_mao_s").displayFile(), rattan);
    // Each bone has its own scale for a photo, 1 / 5.56 for the skirt and 0.48 for the hat.
    EXPECT_NEAR(main()->_pobo->getBone("syz_st").getScaleX(), 1 / 5.56f, 1e-5f);
    EXPECT_NEAR(main()->_pobo->getBone("syz_mao_s").getScaleX(), 0.48f, 1e-5f);
    // The dressing drops the picture from the cache, so a new photo under the same name is read anew.
    EXPECT_FALSE(eng::TextureCache::get().has(rattan));
    fs::copy_file(std::string(AW_SOURCE_DIR) + "/res/manualheadwear/rattan/010007.png", rattan,
                  fs::copy_options::overwrite_existing);
    eng::Director::reset();
    enter({.stage = 3});
    advance(0.1f);
    EXPECT_EQ(main()->_pobo->getBone("syz_mao_s").displayFile(), rattan);
    EXPECT_FALSE(eng::TextureCache::get().has(rattan));
    // Loaded through the cache and read from disk separately: a picture kept from the first run
    // would differ from the file's bytes.
    auto t = eng::TextureCache::get().load(rattan);
    eng::Image img;
    ASSERT_TRUE(eng::readPng(rattan, img));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rgba, img.rgba);
}

// Covers the three ways a line gets its length: a given number, a known voice, and an unknown
// voice, which falls back to 5 s.
TEST_F(SkirtStages, SpeakTakesSecondsOrAVoiceAndTheRampEndsOnItsValue) {
    toStage(Stage::Leaves);
    Pobo* p = main()->_pobo.get();
    struct Case {
        std::string voice;
        float seconds;  // 0: a number is given
        float expect;
    };
    for (const Case& c : {Case{"", 1.5f, 1.5f}, Case{"v237155", 0, 2.0f}, Case{"v999999", 0, 5.0f}}) {
        SCOPED_TRACE(c.voice);
        bool done = false;
        // An empty voice selects the overload that takes seconds; the others pass the voice's
        // name.
        if (c.voice.empty()) p->speak(3, c.seconds, [&] { done = true; });
        else p->speak(3, c.voice, [&] { done = true; });
        EXPECT_EQ(p->currentClip(), "syz_sh3_1");
        // The end is bracketed by frames of 1/60 s: for 1.5 s the callback must be missing at
        // about 1.467 s and have run by about 1.517 s. Meanwhile the clip goes from _2 to _3.
        advance(c.expect - 2 * kit::kFrame);
        EXPECT_FALSE(done);
        EXPECT_EQ(p->currentClip(), "syz_sh3_2");
        advance(3 * kit::kFrame);
        EXPECT_TRUE(done);
        EXPECT_EQ(p->currentClip(), "syz_sh3_3");
        // Lets the closing clip play on before the next case starts a new line.
        advance(1);
    }
    // A ramp whose steps do not add up exactly still ends on its value.
    p->setBoneOpacity("syz_mao_s", 0);
    p->changeBoneOpacity({.boneName = "syz_mao_s", .endOpacity = 200, .time = 0.5f, .changeTime = 1.0f / 60});
    // Halfway through, an even ramp from 0 to 200 stands near 100. The wide band of 60 to 140
    // rules out a jump to either end without fixing the exact step.
    advance(0.25f);
    const float mid = p->getBoneOpacity("syz_mao_s");
    EXPECT_GT(mid, 60);
    EXPECT_LT(mid, 140);
    advance(0.4f);
    EXPECT_FLOAT_EQ(p->getBoneOpacity("syz_mao_s"), 200);
    EXPECT_FLOAT_EQ(p->feedback(2), 2.0f);
    EXPECT_FLOAT_EQ(p->feedback(1), 1.5f);
}

// An animation that does not exist must cost nothing but a log line: feedback returns 0, so a
// caller waiting for that time goes on at once.
TEST_F(SkirtStages, AMissingClipIsOneLogLineAndTheFlowGoesOn) {
    toStage(Stage::Leaves);
    clearLog();
    EXPECT_FLOAT_EQ(main()->_pobo->feedback(7), 0);
    EXPECT_EQ(countLog("syz_fk7_1"), 1);
    // rfind from position 0 can match only at the start, so this checks that she is still in one
    // of her own clips.
    EXPECT_EQ(main()->_pobo->currentClip().rfind("syz_", 0), 0u);
}

}  // namespace
}  // namespace manualskirt::test
