#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Uifood.h"
#include "tests/app/warmsoupmake/SoupKit.h"

namespace {

using eng::Vec2;
using warmsoupmake::Strippingcorn;

const std::set<std::string> kFly{"sfx23728005", "sfx23728006", "sfx23728007", "sfx23728008", "sfx23728009"};
const std::set<std::string> kDown{"sfx23728010", "sfx23728011", "sfx23728012"};

class Corn : public soupkit::Fixture {
protected:
    void SetUp() override {
        soupkit::Fixture::SetUp();
        enter(2);
        corn = findOf<Strippingcorn>();
        ASSERT_TRUE(corn);
        ASSERT_FALSE(corn->_lock);
    }
    // Every kernel's place on the screen, in list order.
    std::vector<Vec2> kernels() const {
        std::vector<Vec2> out;
        for (Vec2 p : warmsoupmake::kCornPos) out.push_back(corn->_centerNode->convertToWorldSpace(p));
        return out;
    }
    bool handShows() const {
        const auto* st = common::PMethod.find(corn);
        return st && eng::alive(st->hand);
    }
    std::vector<int> menuIds() const {
        std::vector<int> ids;
        if (ui())
            for (auto& item : ui()->_foods) ids.push_back(static_cast<warmsoupmake::Uifood*>(item.get())->_typeId);
        return ids;
    }
    // One finger over every kernel, one kernel a frame.
    void stripAll() {
        auto ks = kernels();
        down(0, ks[0]);
        step();
        for (Vec2 k : ks) {
            move(0, k);
            step();
        }
        up(0, ks.back());
        step();
    }

    Strippingcorn* corn = nullptr;
};

TEST_F(Corn, AFingerStripsEveryKernelWithinTwentyOfIt) {
    // Between two kernels of the middle row, 9.9 from each; the nearest others lie over 20 away.
    const Vec2 at = corn->_centerNode->convertToWorldSpace({32.2f, 103.5f});
    tap(at);
    EXPECT_EQ(corn->_corns.size(), 22u);
    EXPECT_EQ(main->_corns.size(), 2u);
    for (Vec2 p : corn->_cornPos) EXPECT_GT(corn->_centerNode->convertToWorldSpace(p).distance(at), 20);
    // The stripped kernels fly from where they were, in the view node.
    for (auto& w : main->_corns) {
        auto* k = live(w);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->getParent(), main->_viewNode.get());
        EXPECT_LT(onScreen(k->getPosition()).distance(at), 12);
    }
}

TEST_F(Corn, TheCornEndsWhenTheTwentyFourthKernelLandsThenTheMenuOfTheRestComes) {
    stripAll();
    ASSERT_TRUE(corn->_corns.empty());
    ASSERT_EQ(main->_corns.size(), 24u);
    // The last kernel is in the air for 0.92 s: tilt 0.2 s, jump 0.4 s, squash 0.32 s.
    const auto plate = main->_plate.lock();
    ASSERT_TRUE(plate);
    advance(0.88f);
    EXPECT_FLOAT_EQ(plate->px(), -342) << "stripped is not landed";
    EXPECT_FALSE(corn->_finished);
    advance(0.08f);
    EXPECT_TRUE(corn->_finished);
    EXPECT_LT(plate->px(), -342) << "the plate slides out";
    advance(0.35f);
    EXPECT_FALSE(this->plate());
    EXPECT_EQ(menuIds(), (std::vector<int>{1, 3, 4}));
    // The kernels went with the plate; the cob went right by a screen.
    const float m = main->_platePos.x + 342;
    for (auto& k : main->_corns) {
        ASSERT_TRUE(live(k));
        EXPECT_LT(live(k)->getPosition().x, -342 + 61 + m);
    }
    EXPECT_NEAR(corn->px(), 15 + 960, 0.01f);
}

TEST_F(Corn, AtMostThreeFlyAndThreeLandingSoundsStartWithinAFifthOfASecond) {
    struct Case {
        const char* what;
        int framesApart;  // between strips; 0: all 24 in one frame
    } cases[] = {{"all at once", 0}, {"one kernel every two frames", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(2);
        corn = findOf<Strippingcorn>();
        ASSERT_TRUE(corn);
        watchSounds();
        auto ks = kernels();
        down(0, ks[0]);
        stepHearing();
        for (Vec2 k : ks) {
            move(0, k);
            if (c.framesApart)
                for (int f = 0; f < c.framesApart; ++f) stepHearing();
        }
        if (!c.framesApart) stepHearing();
        up(0, ks.back());
        for (int f = 0; f < 150; ++f) stepHearing();
        ASSERT_TRUE(corn->_finished);

        for (const auto* kind : {&kFly, &kDown}) {
            std::vector<int> frames;
            for (const auto& h : heard_)
                if (kind->count(h.clip)) frames.push_back(h.frame);
            ASSERT_FALSE(frames.empty());
            // Any 12 frames in a row (0.2 s) hold at most three starts.
            for (size_t i = 0; i < frames.size(); ++i) {
                size_t n = 0;
                for (int f : frames) n += f >= frames[i] && f < frames[i] + 12;
                EXPECT_LE(n, 3u) << "from frame " << frames[i];
            }
            if (c.framesApart) {
                EXPECT_GT(frames.size(), 6u) << "the limit lets sounds through again after 0.2 s";
            } else {
                EXPECT_EQ(frames.size(), 3u);
            }
        }
    }
}

TEST_F(Corn, TheDoneCornTakesNoMoreTouchesAndItsGuideStaysAway) {
    // The guide comes 3 s after a lift while the corn is not done.
    tap(kernels()[0]);
    advance(3.1f);
    ASSERT_TRUE(handShows());
    stripAll();  // its lift starts the guide's wait again
    EXPECT_FALSE(handShows());
    advance(1.5f);
    ASSERT_TRUE(corn->_finished);
    ASSERT_TRUE(corn->_mask);
    EXPECT_FALSE(corn->_mask->isTouchBound());
    // A touch on the table where the area now lies (it went right with the cob), off the menu,
    // reaches nothing of the corn.
    tap(650, 150);
    advance(4);
    EXPECT_FALSE(handShows());
}

}  // namespace

namespace {

// The corn as the last of the four foods: the pot stage follows the slide, not a menu, and it
// clears the kernels with the rest of the view node.
TEST_F(Corn, AsTheLastFoodItsSlideIsFollowedByThePotStage) {
    main->setCurFoodsForTest({});
    stripAll();
    advance(1.4f);
    EXPECT_EQ(main->stage(), warmsoupmake::Stage::Pot);
    EXPECT_FALSE(ui());
    EXPECT_FALSE(this->plate());
    EXPECT_TRUE(live(main->_pot));
    EXPECT_TRUE(live(main->_soupPlate));
    for (auto& k : main->_corns) EXPECT_FALSE(live(k));
    EXPECT_FALSE(findOf<Strippingcorn>());
    EXPECT_TRUE(errors().empty());
}

}  // namespace
