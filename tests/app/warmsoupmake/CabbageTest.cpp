#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/warmsoupmake/node/Leaf.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Uifood.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "tests/app/warmsoupmake/SoupKit.h"

namespace {

using eng::Vec2;
using warmsoupmake::Leaf;
using warmsoupmake::Vegetables;

class Cabbage : public soupkit::Fixture {
protected:
    void SetUp() override {
        soupkit::Fixture::SetUp();
        enter(1);
        cabbage = findOf<Vegetables>();
        ASSERT_TRUE(cabbage);
    }
    Leaf* leaf(int id) const { return cabbage->_leafs[static_cast<size_t>(id - 1)].get(); }
    // The leaves turn and stretch about a fixed screen point P: their place in the holder,
    // (half the cabbage's width, 0), as it stands. A point `dr` farther from P than the top
    // leaf's centre before the touch and turned `deg` counter-clockwise about P from it.
    Vec2 aroundPivot(float dr, float deg) {
        if (!from_) from_ = center(leaf(5));
        const Vec2 p = leaf(5)->pivot(), start = *from_ - p;
        const float r = std::hypot(start.x, start.y) + dr;
        const float a = std::atan2(start.y, start.x) + eng::degToRad(deg);
        return p + Vec2{std::cos(a), std::sin(a)} * r;
    }
    // The bottom centre of a leaf in the holder's frame, wherever its anchor is.
    Vec2 footInHolder(const Leaf* l) const {
        return l->getParent()->convertToNodeSpace(l->convertToWorldSpace({l->cw() / 2, 0}));
    }

    Vegetables* cabbage = nullptr;
    std::optional<Vec2> from_;
};

// Each gesture on the top leaf: where the finger goes down, where it moves, and after which
// event the leaf comes off (moves counted from 1; 0: when the finger is lifted).
TEST_F(Cabbage, ALeafComesOffByATapATwistPast40DegreesOrAStretchPast300) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> path;  // distance and angle about P; the first is the touch
        int offAfterMove;
    } cases[] = {
        {"a tap", {{0, 0}}, 0},
        {"a small twist and stretch, then the lift", {{0, 0}, {10, -10}, {20, -20}, {30, -30}}, 0},
        {"a twist clockwise past 40", {{0, 0}, {0, -15}, {0, -30}, {0, -45}, {0, -60}}, 4},
        {"a twist the other way past -40", {{0, 0}, {0, 15}, {0, 30}, {0, 45}, {0, 60}}, 4},
        {"a twist of 39 degrees is not enough", {{0, 0}, {0, -20}, {0, -39}}, 0},
        {"a stretch past 300", {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {310, 0}, {320, 0}}, 5},
        {"a stretch of 299 is not enough", {{0, 0}, {100, 0}, {200, 0}, {299, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(1);
        cabbage = findOf<Vegetables>();
        ASSERT_TRUE(cabbage);
        from_.reset();
        Leaf* top = leaf(5);
        down(0, aroundPivot(c.path[0].first, c.path[0].second));
        step();
        ASSERT_FALSE(top->_lock);
        ASSERT_FLOAT_EQ(top->getScaleX(), 0.95f);
        for (size_t i = 1; i < c.path.size(); ++i) {
            move(0, aroundPivot(c.path[i].first, c.path[i].second));
            step();
            EXPECT_EQ(top->_lock, c.offAfterMove != 0 && static_cast<int>(i) >= c.offAfterMove) << "after move " << i;
            if (!top->_lock) {
                // While pulled the stretch shows: scale y from 1.05 to 1.15, scale x the rest of 2.
                EXPECT_GE(top->getScaleY(), 1.05f);
                EXPECT_LE(top->getScaleY(), 1.15f);
                EXPECT_FLOAT_EQ(top->getScaleX() + top->getScaleY(), 2);
            }
        }
        up(0, aroundPivot(c.path.back().first, c.path.back().second));
        step();
        EXPECT_TRUE(top->_lock) << "off at the latest when the finger lifts";
        // The others are untouched.
        for (int id = 1; id <= 4; ++id) EXPECT_FALSE(leaf(id)->_lock);
    }
}

TEST_F(Cabbage, TheTwistFollowsTheFingerAboutTheScreenPointOfTheLeafsPlace) {
    Leaf* top = leaf(5);
    // P is the leaf's place in the holder read as a screen point, wherever the cabbage lies.
    EXPECT_EQ(top->pivot(), (Vec2{cabbage->cw() / 2, 0}));
    EXPECT_EQ(top->getPosition(), top->pivot());
    EXPECT_NE(top->getParent()->convertToWorldSpace(top->getPosition()), top->pivot());
    down(0, aroundPivot(0, 0));
    step();
    move(0, aroundPivot(0, -10));  // the finger sweeps 10 degrees clockwise about P
    step();
    EXPECT_NEAR(top->getRotation(), 10, 1e-3f);
    move(0, aroundPivot(0, 5));
    step();
    EXPECT_NEAR(top->getRotation(), -5, 1e-3f);
    EXPECT_FALSE(top->_lock);
}

TEST_F(Cabbage, LeavesLandOnTheirSpotsInAnyOrderAndTheFifthEndsTheCabbage) {
    const int order[] = {3, 5, 1, 4, 2};
    const auto held = main->_plate.lock();  // held, to look at it after it has gone
    const std::weak_ptr<eng::Node> whole = cabbage->weak();
    ASSERT_TRUE(held);
    auto* plate = held.get();
    EXPECT_EQ(plate->getPosition(), (Vec2{-342, -87}));
    for (int n = 0; n < 5; ++n) {
        Leaf* l = leaf(order[n]);
        // A leaf lower in the pile is reached where no leaf above it lies: at its own tip.
        tap(onScreen(l, {l->cw() / 2, l->ch() - 4}));
        EXPECT_TRUE(l->_lock);
        for (int other = 1; other <= 5; ++other) {
            const bool pulled = std::find(order, order + n + 1, other) != order + n + 1;
            EXPECT_EQ(leaf(other)->_lock, pulled) << "leaf " << other;
        }
        // Spring up 0.3 s, flight 0.3 s, squash 0.3 s.
        int frames = 0;
        while (cabbage->_indexLeaf > 4 - n && frames < 120) {
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, 54, 1) << "leaf " << order[n] << " landed after 0.9 s";
        const Vec2 spot = warmsoupmake::kLeafSpots[static_cast<size_t>(order[n] - 1)];
        Vec2 foot = footInHolder(l);
        EXPECT_NEAR(foot.x, spot.x, 0.5f) << "leaf " << order[n];
        EXPECT_NEAR(foot.y, spot.y, 0.5f) << "leaf " << order[n];
        EXPECT_EQ(l->getLocalZOrder(), 6);
        EXPECT_FLOAT_EQ(l->getScaleX(), 0.7f);
        if (n < 4) {
            EXPECT_FALSE(ui()) << "no menu before the fifth leaf";
            EXPECT_EQ(this->plate(), plate);
        }
    }
    // The plate, the leaves and the heart slide out; then the menu of the other three comes.
    advance(0.4f);
    EXPECT_FALSE(this->plate());
    EXPECT_TRUE(plate->isDestroyed());
    EXPECT_FALSE(eng::alive(whole));
    ASSERT_TRUE(ui());
    std::vector<int> ids;
    for (auto& item : ui()->_foods) ids.push_back(static_cast<warmsoupmake::Uifood*>(item.get())->_typeId);
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4}));
}

TEST_F(Cabbage, ALeafWithNoPlateToGoToBringsOneAndWaitsForIt) {
    plate()->remove();
    main->_plate.reset();
    Leaf* l = leaf(5);
    tap(center(l));
    advance(0.3f);  // the spring up
    ASSERT_TRUE(plate());
    EXPECT_LT(plate()->px(), -342);
    advance(0.5f);  // the new plate comes in meanwhile
    EXPECT_EQ(plate()->getPosition(), (Vec2{-342, -87}));
    EXPECT_EQ(cabbage->_indexLeaf, 5) << "still flying";
    advance(0.7f);
    EXPECT_EQ(cabbage->_indexLeaf, 4);
}

}  // namespace

namespace {

// The cabbage as the last of the four foods: the pot stage follows the slide, not a menu.
TEST_F(Cabbage, AsTheLastFoodItsSlideIsFollowedByThePotStage) {
    main->setCurFoodsForTest({});
    for (int id = 5; id >= 1; --id) {
        Leaf* l = leaf(id);
        tap(onScreen(l, {l->cw() / 2, l->ch() - 4}));
        advance(1.0f);
    }
    advance(0.4f);
    EXPECT_EQ(main->stage(), warmsoupmake::Stage::Pot);
    EXPECT_FALSE(ui());
    EXPECT_FALSE(this->plate());
    EXPECT_TRUE(live(main->_pot));
    EXPECT_TRUE(live(main->_soupPlate));
    EXPECT_FALSE(findOf<Vegetables>());
    EXPECT_TRUE(errors().empty());
}

}  // namespace
