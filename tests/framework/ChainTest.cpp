/*
 * Checks the chained setters of framework nodes, whose names without an argument read the value
 * back, and how to and worldpoint treat parents.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "framework/Framework.h"

using namespace dv;

TEST(Chain, SettersChainAndReadBack) {
    eng::Director::reset();
    auto parent = D::img();
    auto s = D::img("common/star.png");
    // opacity clamps: 300 reads back as 255.
    s->to(parent, 5).p(100, 200).scale(0.5f).rotate(30).opacity(300).anchor(0, 1).flipX(true).hide();
    EXPECT_EQ(s->getParent(), parent.get());
    EXPECT_EQ(s->z(), 5);
    EXPECT_EQ(s->p(), (eng::Vec2{100, 200}));
    EXPECT_FLOAT_EQ(s->scale(), 0.5f);
    EXPECT_FLOAT_EQ(s->rotate(), 30);
    EXPECT_EQ(s->opacity(), 255);
    EXPECT_EQ(s->anchor(), (eng::Vec2{0, 1}));
    EXPECT_TRUE(s->flipX());
    EXPECT_FALSE(s->isVisible());
    s->px(7).py(8).show();
    EXPECT_EQ(s->p(), (eng::Vec2{7, 8}));
    EXPECT_TRUE(s->isVisible());
}

TEST(Chain, ToMovesANodeBetweenParentsAndKeepsItAlive) {
    eng::Director::reset();
    auto a = D::img();
    auto b = D::img();
    std::weak_ptr<eng::Node> w;
    {
        auto s = D::img("x.png");
        w = s;
        s->to(a, 3);
    }
    ASSERT_FALSE(w.expired());
    // By now a is the only owner, so the node must be held while it changes parents. Calling to
    // without an order keeps the old one, 3.
    chain(w.lock()).to(b);
    EXPECT_TRUE(a->getChildren().empty());
    ASSERT_EQ(b->getChildren().size(), 1u);
    EXPECT_EQ(b->getChildren()[0]->getLocalZOrder(), 3);
    EXPECT_FALSE(w.lock()->isDestroyed());
}

TEST(Chain, WorldpointIsTheAnchorInWorldPoints) {
    eng::Director::reset();
    auto parent = D::img();
    parent->p(100, 50).scale(2);
    auto s = D::img("x.png");  // 64 x 64 placeholder, centre anchor
    s->to(parent).p(10, 20);
    // Parent position plus scaled child position: 100 + 2 * 10 = 120 and 50 + 2 * 20 = 90.
    EXPECT_EQ(s->worldpoint(), (eng::Vec2{120, 90}));
}
