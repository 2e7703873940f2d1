/*
 * Builds the window landscape for each season and checks what hangs in its clipping node: the draw
 * order, the exact places and the idle motion. The tests reach the pictures through the weak
 * `_clippingNode`, then by child name or, where several children share a name, by walking the
 * children. Expected positions are local to the clipping node, so where `view` puts the scenery
 * does not matter to them. The motion test steps the clock and records extremes, while the other
 * two look at the state right after creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/common/node/Scenery.h"
#include "engine/Sprite.h"
#include "tests/common/PMethodKit.h"

using commontest::PMethodTest;
using eng::Vec2;

namespace {

// Names repeat where a season has several pictures of one kind, so the result is a list and not a
// set.
std::vector<std::string> drawOrder(eng::ClippingNode& clip) {
    std::vector<std::string> names;
    for (const auto& c : clip.sortedChildren()) names.push_back(c->getName());
    return names;
}

std::shared_ptr<common::Scenery> view(eng::Node* parent, const std::string& season) {
    auto v = common::Scenery::create({.main = parent, .season = season});
    v->to(parent, 3).p(127.7f, 428.5f);
    return v;
}

}  // namespace

// The order follows the z values, and equal ones count too: the winter fence and grass5 both have
// z 62, and the fence must come first. An unknown season such as "monsoon" gets the common
// pictures without clouds or extras, but its name still goes into the file paths.
TEST_F(PMethodTest, SceneryDrawOrderPerSeason) {
    using Names = std::vector<std::string>;
    struct Case {
        std::string season;
        Names order;
    } cases[] = {
        {"spring", {"bj", "tree", "distance", "grass2", "fence", "grass1", "grass3", "flower1", "flower2"}},
        {"summer",
         {"bj", "cloud", "cloud", "tree", "distance", "grass2", "fence", "grass1", "grass3", "sunshine", "Sunshine",
          "Sunshine", "Sunshine"}},
        {"autumn", {"bj", "cloud", "cloud", "tree", "distance", "grass4", "grass2", "fence", "grass1", "grass3"}},
        {"winter",
         {"bj", "cloud", "cloud", "tree", "distance", "distance2", "grass1", "grass2", "grass4", "fence", "grass5",
          "grass3"}},
        {"monsoon", {"bj", "tree", "distance", "grass2", "fence", "grass1", "grass3"}},
    };
    for (const auto& c : cases) {
        auto v = view(layer.get(), c.season);
        auto clip = v->_clippingNode.lock();
        ASSERT_TRUE(clip) << c.season;
        EXPECT_EQ(drawOrder(*clip), c.order) << c.season;
        // The stencil is the season's own shape and is not inverted, so the landscape shows inside
        // it and is cut off outside.
        auto* stencil = dynamic_cast<eng::Sprite*>(clip->getStencil().get());
        ASSERT_TRUE(stencil);
        EXPECT_EQ(stencil->getFile(), "home/far/" + c.season + ".png");
        EXPECT_FALSE(clip->isInverted());
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0);
        EXPECT_TRUE(clip->isTouchBound());
        auto* bj = dynamic_cast<eng::Sprite*>(clip->getChildByName("bj"));
        ASSERT_TRUE(bj);
        EXPECT_EQ(bj->getFile(), "home/window/" + c.season + "/bj.png");
        v->removeFromParent();
    }
}

TEST_F(PMethodTest, SceneryPlacesPerSeason) {
    struct Place {
        const char* season;
        const char* name;
        int z;
        Vec2 anchor;
        float scale;
        Vec2 at;
    } places[] = {
        {"spring", "flower1", 80, {0.5f, 0}, 0.6f, {-231.6f, -229.7f}},
        {"summer", "distance", 30, {0.5f, 0}, 0.5f, {68, -110}},
        {"summer", "sunshine", 99, {0.5f, 0.5f}, 0.6f, {-37.9f, -23.8f}},
        {"autumn", "distance", 30, {0.5f, 0}, 0.5f, {226.7f, -77.7f}},
        {"autumn", "grass4", 39, {0.5f, 0}, 0.6f, {41.5f, -83.5f}},
        {"winter", "tree", 20, {0.5f, 0}, 0.5f, {-208.1f, -72.9f}},
        {"winter", "grass1", 49, {0.5f, 0}, 0.6f, {-276.7f, -124}},
        {"winter", "grass2", 61, {0.5f, 0}, 0.5f, {31.3f, -76}},
        {"winter", "fence", 62, {0.5f, 0.5f}, 0.6f, {121.4f, -65.3f}},
        {"winter", "grass5", 62, {0.5f, 0.5f}, 1, {203.4f, -40.4f}},
        {"winter", "grass3", 70, {0.5f, 0}, 0.6f, {30, -224.4f}},
    };
    // Holds all four views for the length of the test, since `_clippingNode` alone would not keep
    // them alive.
    std::map<std::string, std::shared_ptr<common::Scenery>> views;
    for (const char* s : {"spring", "summer", "autumn", "winter"}) views[s] = view(layer.get(), s);
    for (const auto& p : places) {
        eng::Node* n = views[p.season]->_clippingNode.lock()->getChildByName(p.name);
        ASSERT_TRUE(n) << p.season << " " << p.name;
        EXPECT_EQ(n->getLocalZOrder(), p.z) << p.season << " " << p.name;
        EXPECT_EQ(n->getAnchorPoint(), p.anchor) << p.season << " " << p.name;
        EXPECT_FLOAT_EQ(n->getScaleX(), p.scale) << p.season << " " << p.name;
        EXPECT_EQ(n->getPosition(), p.at) << p.season << " " << p.name;
    }
    auto summer = views["summer"]->_clippingNode.lock();
    std::vector<Vec2> patches;
    for (auto& c : summer->getChildren())
        if (c->getClassName() == "Sunshine") {
            patches.push_back(c->getPosition());
            EXPECT_FLOAT_EQ(c->getScaleX(), 0.6f);
        }
    EXPECT_EQ(patches, (std::vector<Vec2>{{-17, 147.6f}, {110.4f, -123}, {231.4f, 107.7f}}));
}

TEST_F(PMethodTest, SceneryBreathesAndItsCloudsDrift) {
    auto v = view(layer.get(), "winter");
    auto clip = v->_clippingNode.lock();
    // `rest` and `peak` are the expected ends of the breathing, for example 0.5 to 0.52 for the
    // tree. `lo` starts above and `hi` below any scale used here, so the first sample replaces
    // both.
    struct Range {
        const char* name;
        float rest, peak;
        float lo = 10, hi = 0;
    } ranges[] = {{"tree", 0.5f, 0.52f},  {"distance", 0.5f, 0.52f}, {"grass1", 0.6f, 0.62f}, {"grass2", 0.5f, 0.52f},
                  {"grass4", 0.6f, 0.62f}, {"grass5", 1, 1.01f},      {"distance2", 0.6f, 0.61f}};
    std::vector<eng::Node*> clouds;
    for (auto& c : clip->getChildren())
        if (c->getName() == "cloud") clouds.push_back(c.get());
    ASSERT_EQ(clouds.size(), 2u);
    const Vec2 cloudStart[] = {clouds[0]->getPosition(), clouds[1]->getPosition()};
    EXPECT_EQ(cloudStart[0], (Vec2{-25, 120}));
    EXPECT_EQ(cloudStart[1], (Vec2{200, 150}));
    float swing[2] = {0, 0};
    // Samples at every step, because a peak lasts a moment and a coarser look could miss it by
    // more than the 1e-3 allowed. The 12 s must be long enough for the slowest picture to reach
    // both ends.
    while (now() < 12) {
        step();
        for (auto& r : ranges) {
            float s = clip->getChildByName(r.name)->getScaleX();
            r.lo = std::min(r.lo, s);
            r.hi = std::max(r.hi, s);
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(clouds[i]->getPosition().y, cloudStart[i].y) << "clouds move sideways only";
            // Keeps the largest distance from the start to either side, so drifting left and
            // drifting right count alike.
            swing[i] = std::max(swing[i], std::fabs(clouds[i]->getPosition().x - cloudStart[i].x));
        }
    }
    for (const auto& r : ranges) {
        EXPECT_NEAR(r.lo, r.rest, 1e-3) << r.name;
        EXPECT_NEAR(r.hi, r.peak, 1e-3) << r.name;
    }
    for (float s : swing) EXPECT_LE(s, 20 + 1e-3);
    // The sum is tested because a single cloud may stand still; at least one of the two has to
    // move, and neither by more than 20 points.
    EXPECT_GT(swing[0] + swing[1], 0) << "the seed gives a swing";
}
