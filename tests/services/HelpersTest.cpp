#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/TextureCache.h"
#include "framework/DT.h"
#include "framework/Native.h"
#include "framework/PH.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Screen.h"

using namespace dv;
using eng::Vec2;

// Makes 4000 draws for a case, about 65 for each value of the widest range, -30..30. The lowest,
// the highest and the number of distinct values together prove that the whole range turned up and
// nothing else: 30 - (-30) + 1 = 61. The case {3, 1} shows that the ends may come in either order.
TEST(Helpers, RandomWholeNumberCoversBothEndsAndNothingElse) {
    struct Case {
        int a, b;
    } cases[] = {{1, 3}, {-30, 30}, {0, 1}, {5, 5}, {3, 1}};
    for (auto c : cases) {
        std::set<int> seen;
        for (uint64_t seed = 0; seed < 200; ++seed) {
            eng::rng().seed(seed);
            for (int i = 0; i < 20; ++i) seen.insert(N::random(c.a, c.b));
        }
        int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        EXPECT_EQ(*seen.begin(), lo) << c.a << ".." << c.b;
        EXPECT_EQ(*seen.rbegin(), hi) << c.a << ".." << c.b;
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1)) << c.a << ".." << c.b;
    }
}

TEST(Helpers, RandomNumberStaysInRangeAndIsNotWhole) {
    eng::rng().seed(7);
    bool fractional = false;
    for (int i = 0; i < 1000; ++i) {
        double v = RD::number(60, 100);
        ASSERT_GE(v, 60);
        ASSERT_LE(v, 100);
        // One value with a fraction among the thousand is enough to tell this helper from the
        // whole-number one.
        fractional = fractional || v != std::floor(v);
    }
    EXPECT_TRUE(fractional);
}

TEST(Helpers, SameSeedSameDraws) {
    eng::rng().seed(42);
    std::vector<int> a{1, 2, 3, 4, 5, 6};
    T::shuffle(a);
    // Drawn after the shuffle, so the match below also shows that shuffling uses up the same part
    // of the random sequence both times.
    int r1 = N::random(1, 1000);
    eng::rng().seed(42);
    std::vector<int> b{1, 2, 3, 4, 5, 6};
    T::shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(N::random(1, 1000), r1);
}

// Three elements have 6 orders, so 300 seeds give about 50 chances for each. The sorted copy
// proves that no element is lost or doubled.
TEST(Helpers, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 0; seed < 300; ++seed) {
        eng::rng().seed(seed);
        std::vector<int> bag{1, 2, 3};
        T::shuffle(bag);
        std::vector<int> sorted = bag;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(bag);
    }
    EXPECT_EQ(orders.size(), 6u);  // all 3! orders turn up

    // With n, the first n places are a random pick and the list is still a permutation.
    std::set<std::string> firstTwo;
    for (uint64_t seed = 0; seed < 300; ++seed) {
        eng::rng().seed(seed);
        std::vector<std::string> straw{"1", "2", "3", "4"};
        // Four choices for the first place and three for the second make 12 pairs. The elements
        // are one character long, so joining two of them names the pair without doubt.
        T::shuffle(straw, 2);
        ASSERT_NE(straw[0], straw[1]);
        std::vector<std::string> sorted = straw;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<std::string>{"1", "2", "3", "4"}));
        firstTwo.insert(straw[0] + straw[1]);
    }
    EXPECT_EQ(firstTwo.size(), 12u);  // every ordered pair of four

    std::vector<int> empty;
    // Asking for more places than the list has must do nothing, not read past its end.
    T::shuffle(empty, 3);
    EXPECT_TRUE(empty.empty());
}

// An empty list has nothing to pick, so the result is an optional that the caller must check.
TEST(Helpers, RandomElement) {
    EXPECT_FALSE(T::random(std::vector<int>{}).has_value());
    std::set<int> seen;
    for (uint64_t seed = 0; seed < 100; ++seed) {
        eng::rng().seed(seed);
        auto v = T::random(std::vector<int>{4, 8, 15});
        ASSERT_TRUE(v.has_value());
        seen.insert(*v);
    }
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
}

// The list is changed in place, and the result says whether something was found. With 5 in {5, 1,
// 5, 2} the first one goes and the second stays.
TEST(Helpers, RemoveOrderRemovesFirstMatchKeepingOrder) {
    struct Case {
        std::vector<int> list;
        int item;
        bool removed;
        std::vector<int> after;
    } cases[] = {
        {{1, 2, 3, 4}, 2, true, {1, 3, 4}},
        {{5, 1, 5, 2}, 5, true, {1, 5, 2}},
        {{1, 2, 3}, 9, false, {1, 2, 3}},
        {{}, 1, false, {}},
        {{7}, 7, true, {}},
    };
    for (auto& c : cases) {
        auto list = c.list;
        EXPECT_EQ(T::removeOrder(list, c.item), c.removed);
        EXPECT_EQ(list, c.after);
    }
}

// The angle is taken at c, from the direction of positive x. The centre itself has no direction
// and gives 0. The last point lies 0.001 below the axis, where the raw angle is slightly negative;
// it must come out just under 360, neither below 0 nor as 360 itself.
TEST(Helpers, QuadAngleIsCounterClockwiseDegreesInZeroTo360) {
    const Vec2 c{100, 100};
    struct Case {
        Vec2 p;
        float deg;
    } cases[] = {
        {{200, 100}, 0},   {{200, 200}, 45},  {{100, 200}, 90},   {{0, 200}, 135},
        {{0, 100}, 180},   {{0, 0}, 225},     {{100, 0}, 270},    {{200, 0}, 315},
        {{100, 100}, 0},   {{200, 99.999f}, 359.99f},
    };
    for (auto t : cases) {
        float a = UPoint::quadAngle(t.p, c);
        EXPECT_NEAR(a, t.deg, 0.01f) << t.p.x << "," << t.p.y;
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
}

// The distance is that of a 3-4-5 triangle. In the joined paths the slashes at the seam shrink to
// one, a slash at the very end stays, and an empty part leaves the other as it is.
TEST(Helpers, DistanceAndPathJoin) {
    EXPECT_FLOAT_EQ(PT::distance({1, 1}, {4, 5}), 5);
    struct Case {
        const char *a, *b, *joined;
    } cases[] = {
        {"/data/app", "/res/img/common/camera/", "/data/app/res/img/common/camera/"},
        {"/data/app/", "res", "/data/app/res"},
        {"/data/app//", "//res", "/data/app/res"},
        {"", "/res", "/res"},
        {"store", "", "store"},
        {"/", "x", "/x"},
    };
    for (auto c : cases) EXPECT_EQ(PH::combine(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

namespace {
class NodeHelpers : public ::testing::Test {
protected:
    // The reset brings back the 1024 x 768 screen, which another test may have changed. The scene
    // has to be running, because nodes outside it do not count as touched.
    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
    }
    std::shared_ptr<eng::Scene> scene;
};
}  // namespace

// The edges of the box count as inside. The point (15, 15) lies in the node by the layer's own
// coordinates, 5..15 by 5..25, so its refusal shows that the layer's place and scale are taken
// into account.
TEST_F(NodeHelpers, IsTouchInsideUsesTheWorldBox) {
    auto layer = eng::Node::create();
    layer->setPosition(100, 50);
    layer->setScale(2);
    scene->addChild(layer);
    auto n = eng::Node::create();
    n->setContentSize({10, 20});
    n->setPosition(5, 5);  // lower-left corner in the layer: world box (110, 60)..(130, 100)
    layer->addChild(n);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{110, 60}, true}, {{130, 100}, true}, {{120, 80}, true},
                 {{109, 80}, false}, {{120, 101}, false}, {{15, 15}, false}};
    for (auto c : cases) EXPECT_EQ(TH::isTouchInside(n.get(), c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(TH::isTouchInside(nullptr, {0, 0}));
    // (120, 80) was inside a moment ago; once the node has left its parent, the same point must
    // miss.
    n->removeFromParent();
    EXPECT_FALSE(TH::isTouchInside(n.get(), {120, 80}));
}

// The clamp works on the screen box but has to move the node in its layer's coordinates. Place
// 4000 is at -200 + 4000 * 0.5 = 1800 on screen; the limit is 1365 - 50 = 1315, so the node must
// end at (1315 + 200) / 0.5 = 3030 in the layer.
TEST_F(NodeHelpers, LimitRectMoveKeepsTheBoxOnTheVisibleArea) {
    eng::Director::get().setVisibleSize({1365, 768});
    auto layer = eng::Node::create();
    layer->setPosition(-200, 0);
    layer->setScale(0.5f);
    scene->addChild(layer);
    auto n = eng::Node::create();
    n->setContentSize({100, 100});  // 50 x 50 on screen
    layer->addChild(n);
    struct Case {
        Vec2 place;  // in the layer
        eng::Rect box;  // world box after the clamp
    } cases[] = {
        {{1000, 500}, {300, 250, 50, 50}},      // inside: untouched
        {{-500, 500}, {0, 250, 50, 50}},        // off the left
        {{4000, 500}, {1315, 250, 50, 50}},     // off the right of the wide screen
        {{1000, -300}, {300, 0, 50, 50}},       // below
        {{1000, 2000}, {300, 718, 50, 50}},     // above
        {{-9000, 9000}, {0, 718, 50, 50}},      // a corner
    };
    for (auto c : cases) {
        n->setPosition(c.place);
        Tool::limitRectMove(n.get());
        eng::Rect b = n->getWorldBoundingBox();
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3) << c.place.x << "," << c.place.y;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3) << c.place.x << "," << c.place.y;
    }
    Tool::limitRectMove(nullptr);
}

// The sizes are read from the Director at the call, so a value kept from before the window changed
// would be out of date. The halves follow too: 1365.3 / 2 = 682.65.
TEST_F(NodeHelpers, DesignScreenFollowsTheVisibleSize) {
    EXPECT_EQ(V::w(), 1024);
    EXPECT_EQ(V::h_2(), 384);
    eng::Director::get().setVisibleSize({1365.3f, 768});
    EXPECT_FLOAT_EQ(V::w(), 1365.3f);
    EXPECT_FLOAT_EQ(V::w_2(), 682.65f);
    EXPECT_EQ(V::h(), 768);
}

// The records are global, so they are cleared at both ends. The second removeAd is listed although
// no advert was left: the list holds calls, not changes of state.
TEST(NativeStandIns, RecordAdvertAndHotUpdateCalls) {
    NV::clear();
    hotUpdate::clearCount();
    EXPECT_FALSE(NV::isAdShown());
    NV::addAd();
    EXPECT_TRUE(NV::isAdShown());
    NV::removeAd();
    NV::removeAd();
    EXPECT_FALSE(NV::isAdShown());
    EXPECT_EQ(NV::calls(), (std::vector<std::string>{"addAd", "removeAd", "removeAd"}));
    hotUpdate::reset();
    hotUpdate::reset();
    EXPECT_EQ(hotUpdate::resetCount(), 2);
    NV::clear();
    hotUpdate::clearCount();
}

TEST_F(NodeHelpers, IsTouchAlphaReadsThePixelThroughTheNodesPlacement) {
    // A 4 x 2 picture: its left half opaque, its right half transparent.
    std::vector<uint8_t> rgba(4 * 2 * 4, 0);
    // Sets just the alpha byte, the last of a pixel's four: for x = 1, y = 1 that is index (4 + 1)
    // * 4 + 3 = 23.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) rgba[(y * 4 + x) * 4 + 3] = 255;
    std::string file = ::testing::TempDir() + "/alpha_probe.png";
    ASSERT_TRUE(eng::writePng(file, 4, 2, rgba.data()));
    // A picture cached under the same path would be used in place of the new file, so it is
    // dropped before the sprite is made, and again at the end.
    eng::TextureCache::get().remove(file);
    auto s = eng::Sprite::create(file);
    s->setScale(10);  // 40 x 20 on screen, centred on (200, 100)
    s->setPosition(200, 100);
    scene->addChild(s);
    // The result is true for a transparent pixel, and also for a point outside the picture or a
    // null node. Unturned, the picture covers 180..220 by 90..110 with the opaque half left of
    // 200; turned by 90 it covers 190..210 by 80..120.
    struct Case {
        Vec2 p;
        float rotation;
        bool flipX;
        bool transparent;
    } cases[] = {
        {{185, 100}, 0, false, false},  // left half
        {{215, 100}, 0, false, true},   // right half
        {{260, 100}, 0, false, true},   // outside the picture
        {{215, 100}, 0, true, false},   // flipped: the opaque half is on the right
        {{200, 115}, 90, false, false},  // turned clockwise: the left half lies above
        {{200, 85}, 90, false, true},
    };
    for (auto c : cases) {
        // Rotation and flip are both set for every case, so nothing carries over from the one
        // before.
        s->setRotation(c.rotation);
        s->setFlippedX(c.flipX);
        EXPECT_EQ(TH::isTouchAlpha(s.get(), c.p), c.transparent) << c.p.x << "," << c.p.y << " rot " << c.rotation;
    }
    EXPECT_TRUE(TH::isTouchAlpha(nullptr, {0, 0}));
    eng::TextureCache::get().remove(file);
}

TEST(Helpers, TimestampFollowsTheSimulatedClockAndIsSameComparesDeeply) {
    eng::Director::reset();
    eng::Director::get().runWithScene(eng::Scene::create());
    double t0 = DT::getTimestamp();
    // Thirty steps of 1/60 s make 0.5 s on the clock, however long the loop really takes.
    for (int i = 0; i < 30; ++i) eng::Director::get().step(1.0f / 60);
    EXPECT_NEAR(DT::getTimestamp() - t0, 0.5, 1e-6);
    EXPECT_TRUE(T::isSame(std::vector<std::vector<int>>{{1, 2}, {3}}, std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_FALSE(T::isSame(std::vector<int>{1, 2}, std::vector<int>{2, 1}));
    EXPECT_EQ(V::fullSize(), (eng::Size{1024, 768}));
}
