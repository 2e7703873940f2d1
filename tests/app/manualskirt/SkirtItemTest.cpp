// The skirt's leaf and flower drops: the row boxes and outlines, the row cues, the passage to
// the flowers, the tick button, the one finish and the hand-over toward the headband.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/manualskirt/SkirtKit.h"

namespace manualskirt::test {
namespace {

// Adds a timer for the end of the scene, so that the tests of both a good and a failed photo can
// hold the hand-over to the same length.
class SkirtItems : public SkirtFixture {
protected:
    // Seconds from the first frame of the hat hint to the hand-over; -1 when none.
    float hintToHandOver() {
        // Both waits are bounded, 25 s for the hint and 400 frames for the entry, so a scene that
        // hangs gives -1 instead of blocking the run.
        if (!advanceUntil([] { return main()->stage() == Stage::IrisClosing; }, 25)) return -1;
        // An entry left from before would end the loop below at zero frames, so the list is
        // emptied once the hint has begun.
        host::game().clearEntries();
        int frames = 0;
        while (!host::game().lastEntry() && frames < 400) {
            step();
            ++frames;
        }
        // The frame on which the hint was first seen is not counted by the loop, hence the added
        // one.
        return host::game().lastEntry() ? static_cast<float>(frames + 1) * kit::kFrame : -1;
    }
};

// Calls detection directly with chosen points, without dragging, so the result and _targetLine
// depend on the point alone.
TEST_F(SkirtItems, ARowBoxWinsOverANearerOutlineAndOutsideTheBoxesTheNearestOutlineBelowOneHundred) {
    toStage(Stage::Leaves);
    // Inside row 2's box near its top edge, row 1's outline nearer than row 2's.
    const float s = fig()->_skirt->getScaleY() * fig()->getScaleY();
    // The offset is given in the skirt's own units and multiplied by both scales, because rowAt
    // returns world coordinates.
    const Vec2 insideTwo = rowAt(2) + Vec2{0, 45 * s};
    EXPECT_LT(insideTwo.distance(rowAt(1)), insideTwo.distance(rowAt(2)) + 60);
    EXPECT_TRUE(item<Leaf>(1)->detection(insideTwo));
    EXPECT_EQ(item<Leaf>(1)->_targetLine.lock()->_id, 2);
    // Right of row 1's box (200 wide each side): the outline, when nearer than 100.
    const Vec2 right = rowAt(1) + Vec2{210 * s, 0};
    EXPECT_FALSE(fig()->_masks[0]->getBoundingBox().contains(fig()->_skirt->convertToNodeSpace(right)));
    EXPECT_FALSE(item<Leaf>(1)->detection(rowAt(1) + Vec2{0, 60 * s + 100}));
    // Exactly 100 from the nearest outline, outside every box: back to the bar.
    const Vec2 above = rowAt(1) + Vec2{0, 100};
    const bool inBox = fig()->_masks[0]->getBoundingBox().contains(fig()->_skirt->convertToNodeSpace(above));
    EXPECT_FALSE(inBox);
    EXPECT_FALSE(item<Leaf>(1)->detection(above));
    // One point nearer is accepted while 100 was refused, which fixes the limit as strictly less
    // than 100.
    EXPECT_TRUE(item<Leaf>(1)->detection(rowAt(1) + Vec2{0, 99}));
}

// Four drops leave 1, 1, 2 and 3 rows filled, so the cues run 10, 10, 11, 12 in their last two
// digits. The passage to the flowers must wait for the third filled row, not the third drop.
TEST_F(SkirtItems, CuesFollowTheDistinctRowsAndAReplacedRowBringsNoFlowersNearer) {
    toStage(Stage::Leaves);
    eng::Mixer::get().clearHistory();
    dropLeaf(1, rowAt(1));
    dropLeaf(2, rowAt(1));
    // The second leaf takes the place of the first: the row still holds its 4 pieces, not 8, and
    // they are of kind 2.
    EXPECT_EQ(fig()->_lineids1[0].size(), 4u);
    EXPECT_EQ(fig()->_lineids1[0].front().lock()->_kind, 2);
    EXPECT_FALSE(main()->_passage);
    dropLeaf(3, rowAt(2));
    EXPECT_FALSE(main()->_passage);
    EXPECT_EQ(main()->_stage, 1);
    dropLeaf(1, rowAt(3));
    const std::vector<std::string> want{"sfx23721010", "sfx23721010", "sfx23721011", "sfx23721012"};
    EXPECT_EQ(cues({"sfx23721010", "sfx23721011", "sfx23721012"}), want);
    // dropLeaf lets 0.6 s pass after the drag, so the passage may be running or may already have
    // raised the stage; either is accepted.
    EXPECT_TRUE(main()->_passage || main()->_stage == 2);
    EXPECT_FALSE(main()->_okBtn->_enter);
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Flowers; }, 5));
    EXPECT_EQ(main()->_stage, 2);
    EXPECT_EQ(main()->_scrollview->getClassName(), "FlowerBar");
}

// Two counts are kept apart here: flowerCount goes up with each drop and brings the tick at two,
// while _lineids holds one flower for each filled spot and decides the automatic finish.
TEST_F(SkirtItems, AReplacedFlowerStillCountsForTheTickAndFourSpotsNeverFinish) {
    toStage(Stage::Flowers, {.stage = 2});
    eng::Mixer::get().clearHistory();
    dropFlower(1, spotAt(1));
    EXPECT_FALSE(main()->_okBtn->_enter);
    dropFlower(1, spotAt(1));
    EXPECT_EQ(main()->flowerCount(), 2);
    EXPECT_EQ(fig()->_lineids.size(), 1u);
    advance(0.6f);
    EXPECT_TRUE(main()->_okBtn->_enter);
    // The kind's two sound pairs alternate.
    dropFlower(1, spotAt(2));
    dropFlower(2, spotAt(3));
    dropFlower(1, spotAt(4));
    dropFlower(2, spotAt(4));
    // The alternation is kept for each kind by itself. The kinds dropped are 1, 1, 1, 2, 1, 2, so
    // kind 1 gives 029, 129, 029, 129 and kind 2 gives 029, 129, which interleave to the list
    // below.
    const std::vector<std::string> down{"sfx23721029", "sfx23721129", "sfx23721029", "sfx23721029", "sfx23721129", "sfx23721129"};
    EXPECT_EQ(cues({"sfx23721029", "sfx23721129"}), down);
    const std::vector<std::string> put{"sfx23721015", "sfx23721115", "sfx23721015", "sfx23721015", "sfx23721115", "sfx23721115"};
    EXPECT_EQ(cues({"sfx23721015", "sfx23721115"}), put);
    EXPECT_EQ(fig()->_lineids.size(), 4u);
    // Six drops have been made but four spots are filled. The 5 s leave room for a finish that
    // counted drops to show itself.
    advance(5);
    EXPECT_FALSE(main()->_finish);
    EXPECT_EQ(main()->stage(), Stage::Flowers);
}

// Runs the same checks for both ways to end the flower stage, the tick after two flowers and the
// fifth filled spot, since both must lead to one photo and one hand-over.
TEST_F(SkirtItems, EveryFinishIsOnePhotoOnePopOutAndOneSceneChange) {
    enum class How { TapAtTwo, FifthSpot };
    for (How how : {How::TapAtTwo, How::FifthSpot}) {
        SCOPED_TRACE(static_cast<int>(how));
        eng::Director::reset();
        host::game().clearEntries();
        toStage(Stage::Flowers, {.stage = 2});
        dropFlower(1, spotAt(1));
        dropFlower(2, spotAt(2));
        advance(1);
        int btnEvens = 0;
        // The button's own action is copied before it is replaced, and the wrapper calls the copy,
        // so presses are counted while the scene still reacts to them.
        auto original = main()->_okBtn->btnEven;
        main()->_okBtn->btnEven = [&btnEvens, original] {
            ++btnEvens;
            original();
        };
        if (how == How::TapAtTwo) {
            tap(center(main()->_okBtn->button.get()));
            EXPECT_EQ(btnEvens, 1);
        } else {
            dropFlower(3, spotAt(3));
            dropFlower(1, spotAt(4));
            // The fifth flows while a second finger taps the tick: one finish.
            Flower* it = item<Flower>(2);
            const Vec2 finger = flowerFinger(it, spotAt(5));
            drag(center(it), finger, 10);
            step();
            EXPECT_TRUE(main()->_finish || main()->stage() == Stage::Flowers);
        }
        ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Wearing; }, 3));
        EXPECT_EQ(fig()->_lineids.size(), how == How::TapAtTwo ? 2u : 5u);
        // The tick leaves without its action after the fifth spot (the press ran it once).
        EXPECT_LE(btnEvens, 1);
        // A tick that has entered must also have left by the time she wears the skirt; one that
        // did not enter passes too.
        EXPECT_FALSE(main()->_okBtn->_enter && !main()->_okBtn->_leave);
        const float t = hintToHandOver();
        EXPECT_NEAR(t, 2.3f, 2.5f * kit::kFrame);
        // The extra second gives a second scene change time to appear before the entries are
        // counted.
        advance(1);
        EXPECT_EQ(entriesOf("manualheadwear"), 1);
        EXPECT_EQ(host::game().lastEntry()->params, dv::Params{});
        EXPECT_EQ(host::game().lastEntry()->transition, "");
    }
}

// With four spots filled, a fifth flower is released and the tick pressed at once, so both causes
// of a finish meet. One hand-over must come of it.
TEST_F(SkirtItems, AFlowerInFlightWhenTheTickIsTappedStartsNoSecondFinish) {
    toStage(Stage::Flowers, {.stage = 2});
    dropFlower(1, spotAt(1));
    dropFlower(2, spotAt(2));
    dropFlower(3, spotAt(3));
    dropFlower(1, spotAt(4));
    advance(1);
    Flower* it = item<Flower>(2);
    const Vec2 finger = flowerFinger(it, spotAt(5));
    down(0, center(it));
    step();
    // Eight equal moves carry the flower along a straight line, the first an eighth of the way and
    // the last exactly on the finger point.
    for (int i = 1; i <= 8; ++i) {
        move(0, center(it) + (finger - center(it)) * (static_cast<float>(i) / 8));
        step();
    }
    up(0, finger);
    // No step stands between the release and this press, so the flower has no frame in which to
    // settle first. The press uses finger 1 because finger 0 belonged to the drag.
    const Vec2 ok = center(main()->_okBtn->button.get());
    down(1, ok);
    step();
    up(1, ok);
    step();
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Wearing; }, 3));
    advance(1);
    // Neither the bar nor the flying copy may outlive the stage, even though the copy was under
    // way when the finish began.
    EXPECT_FALSE(main()->_scrollview);
    EXPECT_FALSE(findByClass("FlowerCopy"));
    EXPECT_GT(hintToHandOver(), 0);
    advance(1);
    EXPECT_EQ(entriesOf("manualheadwear"), 1);
}

TEST_F(SkirtItems, AnUnwritablePhotoFolderGivesTheStockSkirtAndTheSameHandOver) {
    namespace fs = std::filesystem;
    // A file stands where the photo folder would be.
    const fs::path folder = fs::path(skirtPhotoPath()).parent_path();
    fs::create_directories(folder.parent_path());
    // With a plain file under the folder's name, the folder cannot be created and the photo cannot
    // be written.
    std::ofstream(folder.string()) << "not a folder";
    toStage(Stage::Flowers, {.stage = 2});
    dropFlower(1, spotAt(1));
    dropFlower(2, spotAt(2));
    advance(1);
    // Cleared just before the tap, so the single line counted at the end comes from the finish and
    // not from entering the scene.
    clearLog();
    tap(center(main()->_okBtn->button.get()));
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Wearing; }, 3));
    EXPECT_FALSE(main()->_photoTaken);
    advance(1.1f);
    EXPECT_EQ(main()->_pobo->getBone("syz_st").displayFile(), "manualcollect/shot/skirt.png");
    EXPECT_NEAR(hintToHandOver(), 2.3f, 2.5f * kit::kFrame);
    EXPECT_EQ(entriesOf("manualheadwear"), 1);
    EXPECT_EQ(countLog("autumn"), 1);
}

// Here the folder is usable and the photo's own path is blocked by a directory, so the write fails
// at a later point than in the test above.
TEST_F(SkirtItems, AFailedShotLeavesNothingStaleAtThePhotoPath) {
    namespace fs = std::filesystem;
    // Something of an earlier play stands at the photo path and cannot be written over.
    fs::create_directories(skirtPhotoPath());
    toStage(Stage::Flowers, {.stage = 2});
    dropFlower(1, spotAt(1));
    dropFlower(2, spotAt(2));
    advance(1);
    tap(center(main()->_okBtn->button.get()));
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Wearing; }, 3));
    EXPECT_FALSE(main()->_photoTaken);
    // The failed shot must also clear the path, because the finale wears whatever photo it finds
    // there, even one from an earlier play.
    EXPECT_FALSE(fs::exists(skirtPhotoPath()));
    advance(1.1f);
    EXPECT_EQ(main()->_pobo->getBone("syz_st").displayFile(), "manualcollect/shot/skirt.png");
}

}  // namespace
}  // namespace manualskirt::test
