// The farm base layer: the distance of screen 2, the sways and floats, the falling leaves and
// the pan, and what a leave stops.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/common/layer/BaseFarmlandLayer.h"
#include "app/common/node/Leaf.h"
#include "engine/Random.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/app/farmlandharvest/HarvestKit.h"

namespace {

using harvestkit::Stage;
using eng::Vec2;

// Checks the farm's base layer against the clock: most tests enter the scene through the fixture,
// run it in frames of a sixtieth of a second and compare positions or node counts at known times.
// The screen 2 test instead builds a bare Farmland in a scene of its own, because it needs other
// screen widths. Random draws are met by a fixed seed or by checking ranges.
class Farm : public harvestkit::Fixture {};

TEST_F(Farm, ScreenTwoLiesHalfTheFieldAndFiftyRightOfScreenOnesCentre) {
    const float land = dv::D::img("farmlandharvest/land.png")->cw();
    ASSERT_NEAR(0.7f * land / 2 + 50, 480, 1) << "land.png is sized so screen 2 begins where screen 1 ends";
    for (float x : {0.0f, 128.0f}) {
        SCOPED_TRACE(x);
        auto& s = host::settings();
        // A larger offset widens the screen by twice the difference, once per side, so going from
        // 0 to 128 adds 256. The width builds on the settings left by the previous pass, so w must
        // be computed before V and X_OFFSET are overwritten.
        const float w = s.V.w + 2 * (x - s.X_OFFSET);
        s.V = {w, s.V.h, w / 2, s.V.h_2};
        s.X_OFFSET = x;
        host::apply(s);
        auto farm = std::make_shared<common::Farmland>();
        EXPECT_EQ(farm->_originNew, 0) << "before the base's render";
        auto scene = eng::Scene::create();
        farm->to(scene.get(), 0);
        eng::Director::get().runWithScene(scene);
        step();
        EXPECT_FLOAT_EQ(farm->_originNew, w / 2 + 0.7f * land / 2 + 50);
        eng::Director::reset();
    }
}

// Rotation samples of a swaying picture: the first turning points give the three durations.
TEST_F(Farm, EachSwayDrawsItsDurationsOnceAndRepeatsThem) {
    enter();
    auto* m = main();
    std::vector<std::shared_ptr<dv::Sprite>> trees;
    for (int i = 0; i < 3; ++i) {
        trees.push_back(dv::D::img("test/box50.png"));
        trees.back()->to(m, 1).p(100.0f + 60 * i, 100);
        m->treeBreathe(trees.back().get());
    }
    // Times at which the rotation turns back (its slope changes sign), per tree.
    std::vector<std::vector<float>> turns(trees.size());
    std::vector<float> last(trees.size(), 0), slope(trees.size(), 0);
    // Twenty-two seconds cover the four turns needed even for the slowest draw: the first at 2.5,
    // the second at 7.5, the third at 12.5 and the fourth at 17.5.
    for (int f = 1; f <= 60 * 22; ++f) {
        step();
        for (size_t i = 0; i < trees.size(); ++i) {
            const float r = trees[i]->rotate(), d = r - last[i];
            // A changed sign shows only one frame after the extreme, hence f - 1. Frames without
            // movement keep the old slope, so a pause at the extreme is not taken for a second
            // turn.
            if (d != 0 && slope[i] != 0 && (d > 0) != (slope[i] > 0)) turns[i].push_back(static_cast<float>(f - 1) / 60);
            if (d != 0) slope[i] = d;
            last[i] = r;
        }
    }
    for (size_t i = 0; i < trees.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(turns[i].size(), 4u);
        const float d1 = turns[i][0], d2 = turns[i][1] - turns[i][0];
        // Turns 0 and 2 lie on the same side, one full swing there and back apart; two halves of 3
        // to 5 s give the 6 to 10 s checked below.
        const float period = turns[i][2] - turns[i][0];
        EXPECT_GE(d1, 1.5f - 0.05f);
        EXPECT_LE(d1, 2.5f + 0.05f);
        EXPECT_GE(d2, 3 - 0.05f);
        EXPECT_LE(d2, 5 + 0.05f);
        // The same durations in the next round.
        EXPECT_NEAR(turns[i][3] - turns[i][2], d2, 0.05f);
        EXPECT_GE(period, 6 - 0.1f);
        EXPECT_LE(period, 10 + 0.1f);
    }
}

TEST_F(Farm, ASecondFloatOfACloudChangesNothing) {
    enter();
    auto* m = main();
    auto a = dv::D::img("test/box50.png"), b = dv::D::img("test/box50.png");
    a->to(m->_emptyNode, 3).p(0, 200);
    b->to(m->_emptyNode, 3).p(0, 200);
    // The same seed gives both boxes the same draws. The repeated call on b comes without a new
    // seed, so a second float would show as another action or as a drift away from a.
    eng::rng().seed(7);
    m->cloudFloatAction(a.get());
    eng::rng().seed(7);
    m->cloudFloatAction(b.get());
    m->cloudFloatAction(b.get());
    EXPECT_EQ(eng::Director::get().actions().count(b.get()), 1u);
    for (int f = 0; f < 60 * 9; ++f) {
        step();
        ASSERT_EQ(a->p(), b->p()) << "frame " << f;
    }
    // It wanders at most 20 from home on each axis.
    EXPECT_LE(std::abs(a->px()), 40.0f);
}

// The four clouds, left to right, show pictures 2, 1, 2, 1 at their places less X_OFFSET.
TEST_F(Farm, TheFourCloudsAlternateFromPictureTwo) {
    enter();
    auto* m = main();
    std::vector<std::pair<float, std::string>> clouds;
    for (auto& child : m->_emptyNode->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get()))
            if (sprite->getFile().find("farmlandharvest/cloud") == 0) clouds.push_back({sprite->getPosition().x, sprite->getFile()});
    // Pairs sort by x first. The homes lie at least 250 apart, so a float of up to 20 cannot
    // change the order.
    std::sort(clouds.begin(), clouds.end());
    const float x = host::settings().X_OFFSET;
    const std::vector<std::pair<float, std::string>> expected{{-59 - x, "farmlandharvest/cloud2.png"},
                                                              {363 - x, "farmlandharvest/cloud1.png"},
                                                              {613 - x, "farmlandharvest/cloud2.png"},
                                                              {863 - x, "farmlandharvest/cloud1.png"}};
    ASSERT_EQ(clouds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(clouds[i].first, expected[i].first, 40) << i;  // each floats up to 20 from home
        EXPECT_EQ(clouds[i].second, expected[i].second) << i;
    }
}

TEST_F(Farm, FiveLeavesFallThreeSecondsApart) {
    enter();
    auto count = [this] { return findAll("Leaf").size(); };
    EXPECT_EQ(count(), 1u);
    const std::vector<float> times{3, 6, 9, 12};
    size_t expected = 1;
    float now = 2.0f / 60;
    for (float t : times) {
        // Time already spent is subtracted, beginning with the two steps of enter(), so the checks
        // land 0.05 s before and after each due time and the errors do not add up.
        advance(t - now - 0.05f);
        EXPECT_EQ(count(), expected) << "just before " << t;
        advance(0.1f);
        EXPECT_EQ(count(), ++expected) << "just after " << t;
        now = t + 0.05f;
    }
    advance(10);
    EXPECT_EQ(count(), 5u) << "the leaves stay where they fell";
    for (auto* leaf : findAll("Leaf")) EXPECT_EQ(leaf->getParent(), main()->_emptyNode.get());
}

TEST_F(Farm, ALeaveStopsThePanAndTheLeavesWhereTheyAre) {
    enter({.isSpread = true});
    advance(0.2f + 0.5f);  // the pan runs half-way
    auto* m = main();
    // The pan must be strictly between its two ends here, or standing still after the leave would
    // prove nothing.
    ASSERT_LT(m->getPosition().x, -1.0f);
    ASSERT_GT(m->getPosition().x, -m->_originNew + 1);
    const size_t leaves = findAll("Leaf").size();
    dv::D::getRunningDvScene()->onKeypadBackHandler();
    step();
    EXPECT_TRUE(host::settings().GLOBAL_TOUCH_LOCK);
    const float x = m->getPosition().x;
    advance(0.4f);  // the white fade is still showing the farm
    EXPECT_EQ(m->getPosition().x, x);
    EXPECT_EQ(findAll("Leaf", m).size(), leaves);
}

}  // namespace
