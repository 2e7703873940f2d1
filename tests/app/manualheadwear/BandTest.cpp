// The woven band: leaves on its spots, the count rules, the single finish, the photo and
// what happens when it cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "app/game_init.h"
#include "tests/app/manualheadwear/HeadwearKit.h"

namespace manualheadwear::test {
namespace {

namespace fs = std::filesystem;

// Plays the headband scene to its end and checks how many distinct spots must hold a leaf before
// the tick appears, that the different ways of finishing lead to a single hand-over to
// manualskirt, and that a photo that cannot be written does not delay it. The tests open the leaf
// bar, hang leaves, then finish with a tap on the tick or a fifth leaf. timeToHandOver must run
// before expectOneHandOver, because it clears the recorded entries and fills irises_, and the
// second reads both. The last test needs no scene and checks only the bar's position.
class Band : public HeadwearFixture {
protected:
    // Seconds from the photo (the finish's bar exit ends) to the hand-over; -1 when none.
    float timeToHandOver() {
        if (!advanceUntil([] { return main()->stage() == Stage::Photo; }, 3)) return -1;
        // An entry recorded earlier would end the loop below at once and give a time of 0.
        host::game().clearEntries();
        int frames = 0;
        irises_ = 0;
        while (!host::game().lastEntry() && frames < 400) {
            // Keeps the highest number of irises alive in one frame: two that overlap give 2, one
            // that lasts many frames still gives 1.
            irises_ = std::max(irises_, findAll("Iris").size());
            step();
            ++frames;
        }
        return host::game().lastEntry() ? static_cast<float>(frames) * kit::kFrame : -1;
    }
    void expectOneHandOver() {
        // Four more seconds let a second hand-over be recorded, if there is one, before the count.
        advance(4);
        EXPECT_EQ(entriesOf("manualskirt"), 1);
        const auto* e = host::game().lastEntry();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, "manualskirt");
        EXPECT_EQ(e->params, (dv::Params{.stage = 3}));
        EXPECT_EQ(e->transition, "");
        EXPECT_EQ(irises_, 1u);
    }
    size_t irises_ = 0;
};

TEST_F(Band, TheTickComesAtTheThirdDistinctSpotAndAReplacementDoesNotCount) {
    toLeaves();
    hang(1, 1);
    hang(2, 2);
    EXPECT_EQ(main()->_twinerattan->decoratedSpots(), 2);
    EXPECT_FALSE(main()->_okBtn->_enter);
    // Within 100 of the occupied spot 1: it replaces that leaf.
    hang(3, 1, {-60, -40});
    // The offset (-60, -40) is about 72 points long, so the drop is within the limit and the count
    // stays at 2.
    EXPECT_EQ(main()->_twinerattan->decoratedSpots(), 2);
    EXPECT_EQ(main()->_twinerattan->_lineids.size(), 2u);
    EXPECT_FALSE(main()->_okBtn->_enter);
    int kindOnOne = 0;
    for (auto& w : main()->_twinerattan->_lineids)
        if (auto l = w.lock(); l && l->_id == 1) kindOnOne = l->_kind;
    EXPECT_EQ(kindOnOne, 3);
    hang(1, 3);
    EXPECT_EQ(main()->_twinerattan->decoratedSpots(), 3);
    advance(0.6f);
    EXPECT_TRUE(main()->_okBtn->_enter);
    // 100 or more from every spot: back to the bar with its shadow.
    Leaf* one = item(1);
    drag(center(one), {200, 600}, 8);
    advance(1);
    EXPECT_TRUE(one->isVisible());
    EXPECT_TRUE(one->_shadow->isVisible());
    EXPECT_EQ(main()->_twinerattan->decoratedSpots(), 3);
}

TEST_F(Band, EveryFinishMakesOnePhotoOneIrisAndOneHandOver) {
    enum class How { TapAtThree, TapAtFour, FifthSpot, TapWhileTheFifthFlies };
    for (How how : {How::TapAtThree, How::TapAtFour, How::FifthSpot, How::TapWhileTheFifthFlies}) {
        SCOPED_TRACE(static_cast<int>(how));
        eng::Director::reset();
        host::game().clearEntries();
        toLeaves();
        hang(1, 1);
        hang(2, 2);
        hang(3, 3);
        advance(0.6f);
        if (how != How::TapAtThree) hang(1, 4);
        if (how == How::FifthSpot || how == How::TapWhileTheFifthFlies) {
            // Scroll nothing: item 2 sits on the first page.
            Leaf* it = item(2);
            // The drag is spelled out here because hang() lets half a second pass after the
            // release, while the tap below must follow at once.
            const Vec2 finger = fingerFor(it, dv::chain(spot(5)).worldpoint());
            down(0, center(it));
            step();
            for (int i = 1; i <= 8; ++i) {
                move(0, center(it) + (finger - center(it)) * (static_cast<float>(i) / 8));
                step();
            }
            up(0, finger);
            if (how == How::TapWhileTheFifthFlies) {
                const Vec2 ok = center(main()->_okBtn->button.get());
                down(1, ok);
                step();
                up(1, ok);
            }
            step();
        } else {
            advance(2.5f);
            tap(center(main()->_okBtn->button.get()));
        }
        const float t = timeToHandOver();
        // Time is counted in whole frames, hence the margin of one and a half frames.
        EXPECT_NEAR(t, 2.35f, 1.5f * kit::kFrame);
        expectOneHandOver();
    }
}

TEST_F(Band, ALeafCopyHeldWhenTheTickIsTappedGoesWithTheBar) {
    toLeaves();
    hang(1, 1);
    hang(2, 2);
    hang(3, 3);
    advance(2.5f);
    Leaf* it = item(1);
    down(0, center(it));
    step();
    move(0, center(it) - Vec2{150, 0});
    step();
    ASSERT_TRUE(findByClass("LeafCopy"));
    tap(center(main()->_okBtn->button.get()), 1);
    advance(0.6f);
    EXPECT_FALSE(main()->_scrollview);
    EXPECT_FALSE(findByClass("LeafCopy"));
    // The finger lets go over a spot: nothing lands, nothing breaks.
    up(0, dv::chain(spot(4)).worldpoint());
    step();
    EXPECT_EQ(main()->_twinerattan->decoratedSpots(), 3);
    // The 0.6 s above may already have used up part of the 2.35 s, so only a lower bound is
    // checked.
    EXPECT_GT(timeToHandOver(), 1.5f);
    expectOneHandOver();
}

TEST_F(Band, AFailedPhotoLeavesNothingStaleAtThePhotoPathAndTheHandOverOnTime) {
    // Something of an earlier play stands at the photo path and cannot be written over.
    const std::string path = rattanPhotoPath();
    // A directory at the photo's own path makes opening it as a file for writing fail.
    fs::create_directories(path);
    toLeaves();
    hang(1, 1);
    hang(2, 2);
    hang(3, 3);
    advance(2.5f);
    tap(center(main()->_okBtn->button.get()));
    EXPECT_NEAR(timeToHandOver(), 2.35f, 1.5f * kit::kFrame);
    EXPECT_FALSE(main()->_photoTaken);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(Band, APhotoFolderThatCannotBeWrittenIsOneLogLineAndTheHandOverOnTime) {
    // A file stands where the photo folder would be.
    const fs::path folder = fs::path(rattanPhotoPath()).parent_path();
    fs::create_directories(folder.parent_path());
    // The temporary stream closes at the end of this statement, leaving a plain file where a
    // directory is needed.
    std::ofstream(folder.string()) << "not a folder";
    toLeaves();
    hang(1, 1);
    hang(2, 2);
    hang(3, 3);
    advance(2.5f);
    clearLog();
    tap(center(main()->_okBtn->button.get()));
    EXPECT_NEAR(timeToHandOver(), 2.35f, 1.5f * kit::kFrame);
    int lines = 0;
    for (const auto& l : logLines())
        if (l.find("autumn") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(fs::exists(rattanPhotoPath()));
}

TEST_F(Band, TheBarStopsFiftyPointsFurtherLeftFromSixtyPointsOfOffset) {
    struct Case {
        float xOffset, x;
    };
    // The offset counts twice: 59 gives 850 + 118 = 968, while 60 gives 800 + 120 = 920.
    for (const Case c : {Case{0, 850}, Case{59, 850 + 118}, Case{60, 800 + 120}, Case{128, 800 + 256}}) {
        host::settings().X_OFFSET = c.xOffset;
        EXPECT_FLOAT_EQ(Main::barPos().x, c.x) << c.xOffset;
    }
    // The settings outlive this test, so the offset is put back for the next one.
    host::settings().X_OFFSET = 0;
}

}  // namespace
}  // namespace manualheadwear::test
