/*
 * Checks nodes inside a running scene: who owns them, in what order they draw, how their
 * transforms and opacity combine, and what stops when they are removed. Removal has two stages,
 * which several tests rely on: the node counts as destroyed at once, but its memory is released
 * only at the end of a step. Tests therefore remove a node, look at its state, then advance the
 * Director to see it go.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Errors.h"

using namespace eng;

namespace {
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::get().runWithScene(scene);
    }
    static void advance(float seconds) {
        // Adding 0.5 rounds to the nearest whole step: 0.02 s is 1.2 steps and runs one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Director::get().step(1.0f / 60);
    }
    std::shared_ptr<Scene> scene;
};
}  // namespace

TEST_F(NodeTest, ParentOwnsAndWeakHandlesSeeDestruction) {
    auto child = Node::create();
    Node::Weak w = child;
    scene->addChild(child, 1, "child");
    // Dropping the test's own pointer leaves the scene as the sole owner, so the checks below
    // depend on the parent alone.
    child.reset();
    EXPECT_TRUE(alive(w));
    EXPECT_EQ(scene->getChildByName("child"), w.lock().get());
    scene->getChildByName("child")->removeFromParent();
    EXPECT_FALSE(alive(w));
    advance(0.02f);  // freed at the end of the step
    EXPECT_TRUE(w.expired());
}

TEST_F(NodeTest, DrawOrderIsZThenArrival) {
    auto a = Node::create(), b = Node::create(), c = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    scene->addChild(c, 2);
    const auto& order = scene->sortedChildren();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], b);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], c);
    // Setting the same z still counts as a new arrival, so the order turns from b, a, c into b, c,
    // a.
    a->setLocalZOrder(2);  // re-setting the z moves it behind its equals' arrival
    EXPECT_EQ(scene->sortedChildren()[2], a);
}

TEST_F(NodeTest, TransformsAnchorAndLayerPlacement) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    n->setScale(2);
    scene->addChild(n);
    Rect box = n->getWorldBoundingBox();
    // The box is 100 x 50 doubled to 200 x 100 and centred on (200, 100), so it starts at (100,
    // 50).
    EXPECT_FLOAT_EQ(box.minX(), 100);
    EXPECT_FLOAT_EQ(box.minY(), 50);
    EXPECT_FLOAT_EQ(box.size.width, 200);
    n->setRotation(90);  // clockwise: local +x points down
    // The point (100, 25) is the middle of the right edge, 50 from the anchor and 100 after
    // scaling. Turned to point down from (200, 100), it lands on (200, 0).
    Vec2 p = n->convertToWorldSpace({100, 25});
    EXPECT_NEAR(p.x, 200, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    Vec2 back = n->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, 100, 1e-3);

    auto layer = Layer::create();
    layer->setPosition(10, 20);
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{10, 20}));
}

TEST_F(NodeTest, RemovedNodeRunsNoActionOrDelayedCall) {
    auto n = Node::create();
    scene->addChild(n);
    int delayed = 0;
    n->performWithDelay([&] { ++delayed; }, 0.2f);
    n->removeFromParent();
    n->removeFromParent();  // idempotent
    advance(0.5f);
    EXPECT_EQ(delayed, 0);
    // A removed node still accepts the call, as the test holds a pointer to it, but the handle it
    // returns is not running.
    EXPECT_EQ(n->runAction(makeDelayedCall([&] { ++delayed; }, 0)).isRunning(), false);
}

TEST_F(NodeTest, RemovalFromOwnCallbackIsSafe) {
    auto parent = Node::create();
    scene->addChild(parent);
    Node::Weak child;
    {
        // The inner scope drops this pointer, so that the parent alone keeps the child alive.
        auto c = Node::create();
        child = c;
        parent->addChild(c);
    }
    int after = 0;
    // The callback captures a raw pointer because a shared one would itself keep the node alive
    // and spoil the expiry check.
    auto* raw = child.lock().get();
    raw->performWithDelay([raw, &after] {
        raw->removeFromParent();
        // Still valid memory until the end of the step.
        if (raw->isDestroyed() && raw->getParent() == nullptr) ++after;
    }, 0.1f);
    // Due in the same step as the child's call, so parent and child are both removed while delayed
    // calls are being run.
    parent->performWithDelay([p = parent.get()] { p->removeFromParent(); }, 0.1f);
    advance(0.3f);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(parent->isDestroyed());
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenAsked) {
    auto parent = Node::create(), child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->setOpacity(0);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // The switch belongs to the parent: the child keeps its own 128 until the parent passes its 0
    // down.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
}
