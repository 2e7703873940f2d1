/*
 * Checks the guide and effect helpers called through pm: the streak behind a drag hint, spotlights
 * cut into a dark veil, hole transitions and the gift burst. A test calls a helper on a layer or
 * node, then inspects the nodes it made, either through the state that pm.of() keeps for a node or
 * by searching the children by type or z order. That state refers to nodes weakly, so a removal
 * shows both as an expired entry and as a destroyed node. Timed effects are sampled just before
 * and just after the moment a change is due.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/common/PMethodKit.h"

using commontest::PMethodTest;
using eng::Vec2;

namespace {

// Returns direct children whose dynamic type is T or derives from it, in child order. The pointers
// are borrowed from the parent.
template <class T>
std::vector<T*> childrenOf(eng::Node& parent) {
    std::vector<T*> out;
    for (auto& c : parent.getChildren())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Returns the first child with this z order, or null when there is none; the hole test relies on
// the null to see that the cover has gone.
eng::Node* childAtZ(eng::Node& parent, int z) {
    for (auto& c : parent.getChildren())
        if (c->getLocalZOrder() == z) return c.get();
    return nullptr;
}

}  // namespace

TEST_F(PMethodTest, StreakedDragHintFollowsTheSlideOnly) {
    auto node = sprite(layer.get(), {300, 300});
    auto hand = pm.addHandMove(node, layer, 0, 0, {200, 0}, 0, true);
    until(0.25);
    EXPECT_TRUE(childrenOf<eng::MotionStreak>(*layer).empty()) << "the streak starts after the press";
    until(0.35);
    // The streak is recorded in the state of the hand, not of the layer, although the layer is its
    // parent.
    auto streak = std::dynamic_pointer_cast<eng::MotionStreak>(pm.of(hand)._motionStreak.lock());
    ASSERT_TRUE(streak);
    EXPECT_EQ(streak->getParent(), layer.get());
    EXPECT_EQ(streak->getLocalZOrder(), 6000 - 1);
    EXPECT_FLOAT_EQ(streak->getFadeTime(), 0.5f);
    EXPECT_FLOAT_EQ(streak->getStrokeWidth(), 25);
    EXPECT_FLOAT_EQ(streak->getMinSegment(), 1);
    EXPECT_TRUE(streak->isBlendAdditive());
    EXPECT_TRUE(eng::alive(pm.of(hand)._emptyForStreak.lock()));
    // During the slide the streak keeps the hand's x and stays 10 points below it, so both axes
    // are checked at several moments.
    for (double t : {0.4, 0.9, 1.2, 1.55}) {
        until(t);
        EXPECT_NEAR(streak->getPosition().x, hand->getPosition().x, 1e-3) << t;
        EXPECT_NEAR(streak->getPosition().y, hand->getPosition().y - 10, 1e-3) << t;
    }
    until(1.65);
    EXPECT_TRUE(pm.of(hand)._emptyForStreak.expired()) << "the follower stops at the end of the slide";
    // Taken once the follower has gone; from here on nothing should change the streak's position.
    Vec2 left = streak->getPosition();
    until(2.8);
    // Adding the 10 points back gives the hand's place at the end of the slide. The hand being
    // elsewhere shows that it moved on while the streak stood still.
    EXPECT_NE(hand->getPosition(), left + Vec2(0, 10)) << "the hand lifts";
    EXPECT_EQ(streak->getPosition(), left) << "the streak no longer follows";

    // Every cycle makes a new streak and the previous one is released.
    for (int cycle = 1; cycle <= 4; ++cycle) {
        // A cycle lasts 2.9 s plus one frame, and 0.4 s into it the new streak exists: for cycle 1
        // that is about 2.917 + 0.4 = 3.317 s.
        until((2.9 + 1.0 / 60) * cycle + 0.4);
        auto streaks = childrenOf<eng::MotionStreak>(*layer);
        // Exactly one, since streaks that were not released would pile up with each cycle.
        ASSERT_EQ(streaks.size(), 1u) << "cycle " << cycle;
        EXPECT_EQ(streaks.front(), pm.of(hand)._motionStreak.lock().get());
    }
    // The local pointer still owns this first streak, so the check asks about the node's own state
    // and not about its memory.
    EXPECT_TRUE(streak->isDestroyed());

    pm.removeGuide(layer);
    EXPECT_TRUE(hand->isDestroyed());
    EXPECT_TRUE(childrenOf<eng::MotionStreak>(*layer).empty());
    EXPECT_TRUE(pm.of(hand)._motionStreak.expired());
    // A frame run after the removal would expose a callback that still adds nodes to the layer.
    step();
    EXPECT_EQ(layer->getChildren().size(), 1u) << "only the node is left";
}

TEST_F(PMethodTest, StreakMakers) {
    // Empty options and no z order bring out the defaults; the call after it sets each of them,
    // except colour and blending, to another value.
    auto plain = pm.loadMotionStreak2({}, layer);
    EXPECT_EQ(plain->getParent(), layer.get());
    EXPECT_EQ(plain->getLocalZOrder(), 1000);
    EXPECT_FLOAT_EQ(plain->getFadeTime(), 0.5f);
    EXPECT_FLOAT_EQ(plain->getMinSegment(), 1);
    EXPECT_FLOAT_EQ(plain->getStrokeWidth(), 70);
    EXPECT_EQ(plain->getTexture()->name, "common/light.png");
    EXPECT_EQ(plain->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_FALSE(plain->isBlendAdditive());
    auto given = pm.loadMotionStreak2({.imgName = "common/streak.png", .time = 2, .pointDistance = 4, .size = 9}, layer, 7);
    EXPECT_EQ(given->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(given->getFadeTime(), 2);
    EXPECT_FLOAT_EQ(given->getMinSegment(), 4);
    EXPECT_FLOAT_EQ(given->getStrokeWidth(), 9);
    EXPECT_EQ(given->getTexture()->name, "common/streak.png");
    // Takes no options. It shares the width of 25 and the additive blending with the drag hint's
    // streak, but fades in 1 s instead of 0.5 s.
    auto hint = pm.loadMotionStreak(layer, 3);
    EXPECT_FLOAT_EQ(hint->getFadeTime(), 1);
    EXPECT_FLOAT_EQ(hint->getStrokeWidth(), 25);
    EXPECT_TRUE(hint->isBlendAdditive());
}

TEST_F(PMethodTest, SpotlightOnOneNode) {
    auto node = sprite(layer.get(), {512, 384});
    pm.removefocus(layer);  // none yet: nothing
    pm.focusOn(node, layer, 10, -20);
    // A reference into the state pm keeps for the layer. The checks after the removal call
    // pm.of(layer) again instead of using it.
    auto& st = pm.of(layer);
    auto copy = st.focushole.lock();
    auto clip = std::dynamic_pointer_cast<eng::ClippingNode>(st._clip.lock());
    auto rect = st.focusmask.lock();
    ASSERT_TRUE(copy && clip && rect);
    // The offsets are added to the node's position: 512 + 10 = 522 and 384 - 20 = 364. The hole in
    // the stencil must get the same place and scale as the copy, or the two would not line up.
    EXPECT_EQ(copy->getPosition(), (Vec2{522, 364}));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 0.9f);
    EXPECT_EQ(copy->getOpacity(), 150);
    EXPECT_EQ(copy->getLocalZOrder(), 500);
    EXPECT_EQ(clip->getLocalZOrder(), 500);
    // Copy and veil share z 500, so the z order alone does not settle which is drawn on top; their
    // places in the sorted list do.
    const auto& order = layer->sortedChildren();
    EXPECT_LT(std::find(order.begin(), order.end(), copy) - order.begin(),
              std::find(order.begin(), order.end(), clip) - order.begin())
        << "the veil comes after the copy";
    // An inverted clip draws its content outside the stencil, so the dark rectangle leaves a gap
    // in the shape of the focus picture.
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0);
    auto* stencil = dynamic_cast<eng::Sprite*>(clip->getStencil().get());
    ASSERT_TRUE(stencil);
    EXPECT_EQ(stencil->getFile(), "common/focus.png");
    EXPECT_EQ(stencil->getPosition(), (Vec2{522, 364}));
    EXPECT_FLOAT_EQ(stencil->getScaleX(), 0.9f);
    EXPECT_EQ(rect->getParent(), clip.get());
    EXPECT_EQ(rect->getContentSize(), (eng::Size{962, 720}));
    EXPECT_EQ(rect->getOpacity(), 150);
    EXPECT_EQ(rect->getColor(), (eng::Color3B{0, 0, 0}));

    // Both kinds of spotlight keep their clip in the same _clip field, so each remover has to
    // recognise its own kind before it takes anything away.
    pm.removefocusMany(layer);  // another kind: nothing
    EXPECT_FALSE(copy->isDestroyed());
    pm.removefocus(layer);
    EXPECT_TRUE(copy->isDestroyed());
    EXPECT_TRUE(clip->isDestroyed());
    EXPECT_TRUE(rect->isDestroyed());
    EXPECT_TRUE(pm.of(layer).focushole.expired());
    EXPECT_TRUE(pm.of(layer)._clip.expired());
    // A second removal finds nothing left and must do no harm.
    pm.removefocus(layer);
}

TEST_F(PMethodTest, SpotlightOnManyNodes) {
    auto a = sprite(layer.get(), {200, 300});
    auto b = sprite(layer.get(), {500, 300});
    auto c = sprite(layer.get(), {800, 300});
    // Three nodes and two rows of scales: the third takes scale 1 and no offset.
    pm.focusOnMany({a, b, c}, layer, std::vector<float>{0.6f, 0.9f}, std::vector<Vec2>{{5, 5}});
    auto& st = pm.of(layer);
    ASSERT_TRUE(st.hole1table);
    ASSERT_EQ(st.hole1table->size(), 3u);
    // Expected place and scale per node. Lists shorter than the nodes are filled up: a gets offset
    // (5, 5) and scale 0.6, b no offset and 0.9, c no offset and 1.
    struct Want {
        Vec2 at;
        float scale;
    } want[] = {{{205, 305}, 0.6f}, {{500, 300}, 0.9f}, {{800, 300}, 1.0f}};
    auto clip = std::dynamic_pointer_cast<eng::ClippingNode>(st._clip.lock());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->getLocalZOrder(), 1100);
    // One veil serves all nodes: the stencil holds a hole per node as its children.
    ASSERT_EQ(clip->getStencil()->getChildren().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Copies, stencil children and the nodes passed in all run in the same order, so one index
        // serves for them all.
        auto copy = (*st.hole1table)[i].lock();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getPosition(), want[i].at) << i;
        EXPECT_FLOAT_EQ(copy->getScaleX(), want[i].scale) << i;
        EXPECT_EQ(copy->getOpacity(), 180);
        EXPECT_EQ(copy->getLocalZOrder(), 1100);
        auto& hole = clip->getStencil()->getChildren()[i];
        EXPECT_EQ(hole->getPosition(), want[i].at);
        EXPECT_FLOAT_EQ(hole->getScaleX(), want[i].scale);
    }
    ASSERT_EQ(clip->getChildren().size(), 1u);
    EXPECT_EQ(clip->getChildren().front()->getOpacity(), 180);

    pm.removefocus(layer);  // acts only on focusOn's spotlight
    EXPECT_FALSE(clip->isDestroyed());
    // Owning the copy keeps it available after the removal, when the weak entry could no longer be
    // locked.
    auto first = (*st.hole1table)[0].lock();
    pm.removefocusMany(layer);
    EXPECT_TRUE(clip->isDestroyed());
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_FALSE(pm.of(layer).hole1table);
    pm.removefocusMany(layer);

    pm.focusOnMany({a, b}, layer);  // the defaults fit two nodes
    ASSERT_EQ(pm.of(layer).hole1table->size(), 2u);
    EXPECT_FLOAT_EQ((*pm.of(layer).hole1table)[1].lock()->getScaleX(), 1);
}

TEST_F(PMethodTest, HoleTransitions) {
    auto node = sprite(layer.get(), {400, 300});
    int shut = 0;
    // Closes the view onto the node. The cover stays hidden until about 0.3 s, then the hole
    // shrinks from scale 10 to 0.5, swells together with the node, shrinks to nothing by 1.52 s,
    // and the callback follows by 1.57 s.
    pm.holeViewClose(layer, node, "common/focus.png", 0.5f, true, [&] { ++shut; });
    auto clip = std::dynamic_pointer_cast<eng::ClippingNode>(std::shared_ptr<eng::Node>(childAtZ(*layer, 9999)->ptr()));
    ASSERT_TRUE(clip);
    // A bare pointer is enough, as the clip held above owns its stencil.
    auto* hole = clip->getStencil().get();
    EXPECT_FALSE(clip->isVisible());
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(hole->getScaleX(), 10);
    EXPECT_FLOAT_EQ(hole->getRotation(), -30);
    EXPECT_EQ(hole->getPosition(), (Vec2{400, 300}));
    auto& cover = clip->getChildren().front();
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(cover.get())->getFile(), "loading/bg.png");
    EXPECT_EQ(cover->getAnchorPoint(), (Vec2{0, 0}));
    until(0.28);
    EXPECT_FALSE(clip->isVisible());
    until(0.32);
    EXPECT_TRUE(clip->isVisible());
    EXPECT_EQ(started("sfx23720010"), 1);
    until(1.05);
    EXPECT_FLOAT_EQ(hole->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    until(1.3);
    // From the resting scale of 0.5, growth by 1.3 gives 0.65; the node goes from 1 to 1.3.
    EXPECT_NEAR(hole->getScaleX(), 0.65f, 1e-3) << "grown by 1.3";
    EXPECT_NEAR(node->getScaleX(), 1.3f, 1e-3) << "the node too";
    until(1.52);
    EXPECT_FLOAT_EQ(hole->getScaleX(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0);
    EXPECT_EQ(shut, 0);
    until(1.57);
    EXPECT_EQ(shut, 1);
    until(5);
    EXPECT_FALSE(clip->isDestroyed()) << "the cover stays";

    auto other = dv::Layer::create();
    other->to(scene.get());
    // The opposite of closing: the cover is visible at once with a hole of scale 0 that then
    // opens. With both optional arguments left out, the hole sits at (480, 360).
    pm.holeViewOpen(other, "common/focus.png", std::nullopt, std::nullopt, 0.5f);
    auto* open = dynamic_cast<eng::ClippingNode*>(childAtZ(*other, 9999));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->getStencil()->getPosition(), (Vec2{480, 360}));
    EXPECT_FLOAT_EQ(open->getStencil()->getScaleX(), 0);
    // The clock already stands at about 5 s, so the moments below count from here.
    double start = now();
    until(start + 0.45);
    EXPECT_EQ(started("sfx23720011"), 0);
    until(start + 0.55);
    EXPECT_EQ(started("sfx23720011"), 1);
    until(start + 1.25);
    // Searched for anew by z order, because the pointer in open does not keep the node alive.
    EXPECT_EQ(childAtZ(*other, 9999), nullptr) << "gone once the hole is wide open";
}

TEST_F(PMethodTest, GiftBurst) {
    auto gift = sprite(layer.get(), {600, 400});
    pm.getEff(layer);
    ASSERT_EQ(pm.giftParticles().size(), 3u);
    auto* p1 = dynamic_cast<eng::ParticleSystem*>(pm.giftParticles()[0]);
    auto* p2 = dynamic_cast<eng::ParticleSystem*>(pm.giftParticles()[1]);
    auto* p3 = dynamic_cast<eng::ParticleSystem*>(pm.giftParticles()[2]);
    ASSERT_TRUE(p1 && p2 && p3);
    EXPECT_EQ(p1->getFile(), "particle/gift/1xingxing.plist");
    EXPECT_EQ(p2->getFile(), "particle/gift/2sijiaoxing.plist");
    EXPECT_EQ(p3->getFile(), "particle/gift/3lizi.plist");
    // Defaults when only the parent is given: place (480, 360), z order 1100 and scale 1.3.
    for (auto* p : {p1, p2, p3}) {
        EXPECT_EQ(p->getLocalZOrder(), 1100);
        EXPECT_EQ(p->getPosition(), (Vec2{480, 360}));
        EXPECT_FLOAT_EQ(p->getScaleX(), 1.3f);
    }
    EXPECT_TRUE(pm.giftGlows().empty()) << "the glow comes from the next frame on";
    step();
    ASSERT_EQ(pm.giftGlows().size(), 1u);
    // Takes shared ownership, so the glow can still be asked about after the second burst has
    // replaced it in the table.
    auto glow = pm.giftGlows().front()->ptr();
    EXPECT_EQ(glow->getLocalZOrder(), 1000);
    EXPECT_EQ(glow->getPosition(), (Vec2{480, 360}));
    until(1.55);
    EXPECT_NEAR(glow->getScaleX(), 1.95f, 1e-4);
    float r = glow->getRotation();
    until(2.55);
    // A turn every 5 s is 360 / 5 = 72 degrees in the second between the two readings.
    EXPECT_NEAR(glow->getRotation() - r, 72, 0.1) << "a turn every 5 s";

    // A burst behind its parent: particles at -1, glow at -2; the first burst stays.
    pm.getEff(gift, gift->cw() / 2, gift->ch() / 2, -1, 1.0f);
    step();
    // Still three particles and one glow: the second call replaces the contents of both tables and
    // does not add to them.
    ASSERT_EQ(pm.giftParticles().size(), 3u);
    ASSERT_EQ(pm.giftGlows().size(), 1u);
    EXPECT_EQ(pm.giftParticles()[0]->getLocalZOrder(), -1);
    EXPECT_EQ(pm.giftGlows().front()->getLocalZOrder(), -2);
    EXPECT_FALSE(p1->isDestroyed());
    // Clears the burst the tables hold now, which is the one on the gift; the first stays on the
    // layer.
    pm.removeGiftEff(gift);
    EXPECT_TRUE(gift->getChildren().empty());
    EXPECT_FALSE(glow->isDestroyed()) << "the earlier burst is not the table's any more";

    auto custom = pm.creatrParticleWithImage("particle/gift/3lizi.plist", "common/light.png");
    // The particle comes without a parent, so the caller has to keep it and add it to a node. The
    // image passed in becomes its texture.
    EXPECT_EQ(custom->getParent(), nullptr);
    EXPECT_EQ(custom->getTexture()->name, "common/light.png");
}
