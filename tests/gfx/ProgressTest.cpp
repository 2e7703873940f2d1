/*
 * Checks a bar that uncovers part of a picture according to a percentage, both by the pixels it
 * leaves on screen and by the rectangle it reports. A picture with a red and a blue half makes it
 * visible which part is uncovered, and black stands for nothing drawn. The midpoint is where the
 * uncovered part grows from, and the change rate says which axes shrink with the percentage. The
 * action test moves time only through Director steps, so its results do not depend on real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/TextureCache.h"
#include "engine/nodes/ProgressTimer.h"
#include "framework/A.h"
#include "framework/U.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {

const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
constexpr float kFrame = 1.0f / 60;

// 200 x 100: left half red, right half blue.
TexturePtr halves() {
    return makeTexture("halves", 200, 100, [](int x, int) { return x < 100 ? kRed : kBlue; });
}

}  // namespace

class Progress : public gfxtest::GlTest {};

TEST_F(Progress, BarShowsItsShareAboutTheMidpoint) {
    // The bar covers 300..500 x 250..350 on screen. Probes in the left half, the right half,
    // and low and high in the right half.
    const Vec2 leftQ{330, 290}, rightQ{430, 290}, rightLow{430, 265}, rightHigh{430, 335};
    // A rate of 0 keeps that axis at full size. With midpoint (1, 0), rate (1, 0) and 50 %, 100 of
    // the 200 units remain against the right edge: 400..500 on screen.
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percent;
        Color4B left, right, low, high;
    } cases[] = {
        {"from the right, 0 %", {1, 0}, {1, 0}, 0, kBlack, kBlack, kBlack, kBlack},
        {"from the right, 50 %", {1, 0}, {1, 0}, 50, kBlack, kBlue, kBlue, kBlue},
        {"from the right, 100 %", {1, 0}, {1, 0}, 100, kRed, kBlue, kBlue, kBlue},
        {"from the left, 50 %", {0, 0}, {1, 0}, 50, kRed, kBlack, kBlack, kBlack},
        {"upward, 0 %", {1, 0}, {0, 1}, 0, kBlack, kBlack, kBlack, kBlack},
        {"upward, 50 %", {1, 0}, {0, 1}, 50, kRed, kBlue, kBlue, kBlack},
        {"upward, 100 %", {1, 0}, {0, 1}, 100, kRed, kBlue, kBlue, kBlue},
        {"about the centre, 50 % both ways", {0.5f, 0.5f}, {1, 1}, 50, kBlack, kBlue, kBlack, kBlack},
    };
    auto tex = halves();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the new scene is built, so no bar of the previous case can add to
        // the pixels.
        Director::reset();
        auto scene = Scene::create();
        auto bar = ProgressTimer::create(tex);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        bar->setPosition(400, 300);
        scene->addChild(bar);
        Director::get().runWithScene(scene);
        r().renderFrame();
        Image img = r().readPixels();
        EXPECT_TRUE(near(at(img, leftQ.x, leftQ.y), c.left));
        EXPECT_TRUE(near(at(img, rightQ.x, rightQ.y), c.right));
        EXPECT_TRUE(near(at(img, rightLow.x, rightLow.y), c.low));
        EXPECT_TRUE(near(at(img, rightHigh.x, rightHigh.y), c.high));
    }
    // At 50 % about the centre the middle half of each side shows: 350..450 x 275..325.
    Director::reset();
    // No midpoint or rate is set here, so this also pins the defaults: centre, and both axes. The
    // rectangle is in the bar's own space: x 50..150 of 200, y 25..75 of 100.
    auto bar = ProgressTimer::create(tex);
    bar->setPercentage(50);
    Rect shown = bar->shownRect();
    EXPECT_FLOAT_EQ(shown.minX(), 50);
    EXPECT_FLOAT_EQ(shown.maxX(), 150);
    EXPECT_FLOAT_EQ(shown.minY(), 25);
    EXPECT_FLOAT_EQ(shown.maxY(), 75);
}

TEST_F(Progress, PercentageAndMidpointAreHeldInRange) {
    auto bar = ProgressTimer::create(halves());
    bar->setPercentage(140);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    // Each component is clamped by itself: 2 comes down to 1 and -1 comes up to 0.
    bar->setMidpoint({2, -1});
    EXPECT_EQ(bar->getMidpoint(), Vec2(1, 0));
}

TEST_F(Progress, ProgressToRunsOnTheSimulatedClock) {
    auto scene = Scene::create();
    auto bar = dv::ProgressBar::create();
    bar->setTexture(halves());
    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    bar->p(400, 300).to(scene);
    Director::get().runWithScene(scene);
    ActionHandle h = dv::A::progressTo(0.5f, 0).at(bar);
    // 15 steps of 1/60 s are 0.25 s, half of the action's 0.5 s, so 100 has come down to 50.
    for (int i = 0; i < 15; ++i) Director::get().step(kFrame);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, 350, 300), kBlack)) << "half-way the left half is gone";
    EXPECT_TRUE(near(at(img, 450, 300), kBlue));
    for (int i = 0; i < 15; ++i) Director::get().step(kFrame);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_FALSE(h.isRunning());
    // Eased, and from wherever the bar is.
    bar->setPercentage(20);
    dv::A::easing("sinein", dv::A::progressTo(1, 100)).at(bar);
    for (int i = 0; i < 30; ++i) Director::get().step(kFrame);
    // Sine-in maps the time share t to 1 - cos(t * pi / 2). Half of the one second gives 0.293, so
    // the bar stands at 20 + 80 * 0.293, about 43.4.
    EXPECT_NEAR(bar->getPercentage(), 20 + 80 * (1 - std::cos(kPi / 4)), 0.05);
}

TEST_F(Progress, LoaderTakesThePictureAndSettings) {
    TextureCache::get().setEntry("test/bar.png", {{120, 30}, {10, 200, 10, 255}, "rect"});
    auto bar = dv::U::loadProgressBar({.image = "test/bar.png", .midpoint = {1, 0}, .barChangeRate = {0, 1}, .percentage = 40});
    EXPECT_EQ(bar->getContentSize(), Size(120, 30));
    EXPECT_EQ(bar->getMidpoint(), Vec2(1, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Rect shown = bar->shownRect();
    // 40 % of the height 30 is 12; the width stays whole because its rate is 0.
    EXPECT_FLOAT_EQ(shown.size.height, 12);
    EXPECT_FLOAT_EQ(shown.size.width, 120);
    // The cache outlives this test, so the entry is taken out again.
    TextureCache::get().remove("test/bar.png");
}
