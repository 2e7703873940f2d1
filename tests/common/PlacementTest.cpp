#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "framework/A.h"
#include "framework/Screen.h"
#include "tests/common/PMethodKit.h"

using commontest::PMethodTest;
using eng::Vec2;

namespace {

// The four corners of a node's picture in world points: what the eye sees.
std::array<Vec2, 4> corners(const eng::Node& n) {
    eng::Size s = n.getContentSize();
    eng::Affine w = n.nodeToWorldTransform();
    return {w.apply({0, 0}), w.apply({s.width, 0}), w.apply({0, s.height}), w.apply({s.width, s.height})};
}

void expectSamePlace(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b, const char* what) {
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3) << what << " corner " << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3) << what << " corner " << i;
    }
}

}  // namespace

TEST_F(PMethodTest, ResetParentKeepsTheScreenPointAndNotTheParentsScale) {
    struct Case {
        float parentScale, parentRotation;
        std::optional<float> scale;
        std::optional<int> z;
        float shownWidth;  // world width of the 100-point picture afterwards
        int wantZ;
    } cases[] = {
        {2, 0, std::nullopt, std::nullopt, 200, 7},
        {2, 0, 0.5f, std::nullopt, 100, 7},
        {0.5f, 0, std::nullopt, 3, 50, 3},
        {1, 90, std::nullopt, std::nullopt, 100, 7},
    };
    for (const auto& c : cases) {
        auto parent = dv::Node::create();
        parent->to(layer.get()).p(100, 50).scale(c.parentScale).rotate(c.parentRotation);
        auto node = sprite(layer.get(), {300, 200});
        node->z(7);
        Vec2 before = node->worldpoint();
        eng::ActionHandle moving = dv::A::moveBy(5, {100, 0}).at(node);

        eng::Node* got = pm.resetParent(node, parent, c.z, c.scale);
        EXPECT_EQ(got, node.get());
        EXPECT_EQ(node->getParent(), parent.get());
        EXPECT_FALSE(node->isDestroyed());
        EXPECT_NEAR(node->worldpoint().x, before.x, 1e-3);
        EXPECT_NEAR(node->worldpoint().y, before.y, 1e-3);
        EXPECT_NEAR(node->getWorldBoundingBox().size.width, c.shownWidth, 1e-3) << c.parentScale;
        EXPECT_EQ(node->getLocalZOrder(), c.wantZ);
        EXPECT_FALSE(moving.isRunning()) << "the move stops with the detach";
        step();
        EXPECT_NEAR(node->worldpoint().x, before.x, 1e-3);
    }
}

TEST_F(PMethodTest, AnchorChanges) {
    struct Case {
        Vec2 from, to;
        float sx, sy, rotation;
        Vec2 wantShift;  // changeAnchorP's move of the position
        bool changeAnchorPInPlace;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0}, 2, 2, 0, {0, -100}, true},
        {{0.5f, 0.5f}, {0, 1}, 1, 0.5f, 0, {-50, 25}, true},
        {{0, 0}, {1, 1}, 1, 1, 0, {100, 100}, true},
        // Turned or mirrored: changeAnchorP moves by the box and the picture jumps.
        {{0.5f, 0.5f}, {0, 0}, 1, 1, 90, {-50, -50}, false},
        {{0.5f, 0.5f}, {0, 0}, -1, 1, 0, {-50, -50}, false},
    };
    for (const auto& c : cases) {
        auto a = sprite(layer.get(), {400, 300});
        a->anchor(c.from).scale(c.sx, c.sy).rotate(c.rotation);
        auto seen = corners(*a);
        pm.changeAnchorP(a, c.to);
        EXPECT_NEAR(a->px(), 400 + c.wantShift.x, 1e-3);
        EXPECT_NEAR(a->py(), 300 + c.wantShift.y, 1e-3);
        EXPECT_EQ(a->anchor(), c.to);
        if (c.changeAnchorPInPlace) expectSamePlace(corners(*a), seen, "changeAnchorP");

        // changeNewAnchorP keeps the picture in place in every case, also under a turned parent.
        auto parent = dv::Node::create();
        parent->to(layer.get()).p(30, 40).rotate(30).scale(1.5f);
        auto b = sprite(parent.get(), {120, 80});
        b->anchor(c.from).scale(c.sx, c.sy).rotate(c.rotation);
        seen = corners(*b);
        pm.changeNewAnchorP(b, c.to);
        EXPECT_EQ(b->anchor(), c.to);
        expectSamePlace(corners(*b), seen, "changeNewAnchorP");
    }
}

TEST_F(PMethodTest, MostNearNode) {
    auto n1 = sprite(layer.get(), {100, 100});
    auto n2 = sprite(layer.get(), {300, 100});
    auto n3 = sprite(layer.get(), {200, 400});
    auto far = sprite(layer.get(), {20000, 0});
    using List = std::vector<std::shared_ptr<dv::Sprite>>;
    struct Case {
        List list;
        Vec2 point;
        eng::Node* node;
        float distance;
        int key;
    } cases[] = {
        {{n1, n2, n3}, {290, 100}, n2.get(), 10, 2},
        {{n1, n2, n3}, {200, 100}, n1.get(), 100, 1},  // a tie: the first in the list
        {{n2, n1, n3}, {200, 100}, n2.get(), 100, 1},
        {{n1, n2, n3}, {200, 390}, n3.get(), 10, 3},
        {{}, {200, 100}, nullptr, 10000, 0},
        {{far}, {0, 0}, nullptr, 10000, 0},  // 10000 or more away is never chosen
    };
    for (const auto& c : cases) {
        auto got = pm.getMostNearNode(c.list, c.point);
        EXPECT_EQ(got.node, c.node);
        EXPECT_NEAR(got.distance, c.distance, 1e-3);
        EXPECT_EQ(got.key, c.key);
    }
    // The world point of the anchor counts, wherever the node hangs.
    auto holder = dv::Node::create();
    holder->to(layer.get()).p(500, 0);
    auto inner = sprite(holder.get(), {0, 100});
    std::vector<eng::Node*> raw{n1.get(), inner.get()};
    EXPECT_EQ(pm.getMostNearNode(raw, {480, 100}).node, inner.get());
}

TEST_F(PMethodTest, LimitPointInRect) {
    ASSERT_FLOAT_EQ(dv::V::w(), 960);
    ASSERT_FLOAT_EQ(dv::V::h(), 720);
    const float limit = dv::getButtonX_Left() + 120;
    ASSERT_FLOAT_EQ(limit, 180);
    struct Case {
        Vec2 point;
        std::optional<eng::Rect> rect;
        Vec2 want;
    } cases[] = {
        {{500, 500}, std::nullopt, {500, 500}},
        {{2000, -5}, std::nullopt, {900, 60}},
        // Clamped to (60, 660), then out of the corner: 60 - 180 > 660 - 720 - 150, so x = limit.
        {{0, 868}, std::nullopt, {180, 660}},
        {{180, 650}, std::nullopt, {180, 650}},   // on the corner's edge
        {{181, 650}, std::nullopt, {181, 650}},   // beside it
        {{100, 569}, std::nullopt, {100, 569}},   // below it
        {{100, 570}, std::nullopt, {180, 570}},
        // Far left in a wider rectangle: x - limit <= y - H - 150, so y = H - 150.
        {{-400, 650}, eng::Rect{-500, 0, 1500, 720}, {-400, 570}},
        {{50, 50}, eng::Rect{100, 100, 200, 200}, {100, 100}},
    };
    for (const auto& c : cases) {
        Vec2 got = common::limitPointInRect(c.point, c.rect);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.point.x << "," << c.point.y;
        auto [x, y] = pm.limitRect(c.point.x, c.point.y, c.rect);
        EXPECT_FLOAT_EQ(x, c.want.x);
        EXPECT_FLOAT_EQ(y, c.want.y);
    }
}

TEST_F(PMethodTest, FieldsBelongToTheLiveNodeOnly) {
    auto a = sprite(layer.get(), {10, 10});
    pm.of(a).isfirst = true;
    EXPECT_TRUE(pm.find(a)->isfirst);
    EXPECT_EQ(pm.find(layer), nullptr);
    eng::Node* address = a.get();
    a->removeFromParent();
    a.reset();
    step();  // the removed node is freed at the end of the step
    // Whatever node comes to live at that address later starts with fresh fields.
    for (int i = 0; i < 200; ++i) {
        auto b = dv::Sprite::create("test/box50.png");
        if (b.get() == address) {
            EXPECT_FALSE(pm.of(b).isfirst);
            break;
        }
    }
    EXPECT_EQ(pm.find(address), nullptr);
    EXPECT_STREQ(common::PublicMethod::_tag, "PMethod");
}
