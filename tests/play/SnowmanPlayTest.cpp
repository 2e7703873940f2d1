// The snowman from "select" to the start of the rolling: every gesture as a child makes it,
// on the simulated clock, with no call of the error handler.
#include <gtest/gtest.h>

#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/Broom.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/Glove.h"
#include "app/snowman/node/Glovewindows.h"
#include "app/snowman/node/Scatteredsnow.h"
#include "app/snowman/node/Shovel.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowdrift.h"
#include "app/snowman/node/WinterPanda.h"
#include "engine/audio/Mixer.h"
#include "framework/ColorNode.h"
#include "framework/Screen.h"
#include "host/Game.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class SnowmanPlay : public SnowmanFixture {
protected:
    // Drags `node` so that its place (in its parent's frame) moves to each of `places` in
    // turn, `frames` moves per leg, and lifts the finger.
    void dragThrough(eng::Node* node, const std::vector<Vec2>& places, int frames = 6) {
        const Vec2 finger = center(node), start = node->getPosition();
        eng::Node* parent = node->getParent();
        const Vec2 origin = parent->convertToWorldSpace(start);
        Vec2 from = start, at = finger;
        down(0, finger);
        step();
        for (Vec2 to : places) {
            for (int i = 1; i <= frames; ++i) {
                Vec2 place = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
                at = finger + (parent->convertToWorldSpace(place) - origin);
                move(0, at);
                step();
            }
            from = to;
        }
        up(0, at);
        step();
    }
};

TEST_F(SnowmanPlay, FromSelectThroughSweepingPattingAndGlovesToTheRolling) {
    host::game().startup();
    step();
    eng::Node* entry = findByName("snowman");
    ASSERT_TRUE(entry);
    tap(center(entry));
    advance(0.1f);
    ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), "snowman");
    Main* m = main();
    ASSERT_TRUE(m);

    // Intro, then the broom.
    ASSERT_TRUE(advanceUntil([&] { auto b = m->_broomNode.lock(); return b && !b->_lock; }, 15));
    Broom* broom = m->_broomNode.lock().get();
    // Two strokes per pile, each a short rub toward the drift over the pile.
    for (int round = 1; round <= 2; ++round) {
        for (int d = 1; d <= 4; ++d) {
            auto pile = m->_ScatteredSnows[static_cast<size_t>(d - 1)].lock();
            ASSERT_TRUE(pile);
            const PileRow& row = pileRow(d);
            const Vec2 over = pile->p() + Vec2{0, 150};
            const Vec2 toward{static_cast<float>(row.signX) * 20, static_cast<float>(row.signY) * 20};
            dragThrough(broom, {over - toward, over, over + toward});
            advance(0.6f);
            EXPECT_EQ(pile->_index, round + 1) << "pile " << d;
        }
    }
    // The drift grows, the broom leaves and the shovel comes.
    ASSERT_TRUE(advanceUntil([&] { auto s = m->_shovel.lock(); return s && !s->_lock; }, 5));
    EXPECT_EQ(m->_midSnow->_index, 9);
    EXPECT_EQ(findAll("Broom").size(), 0u);

    // Two pats on the blinking frame.
    Shovel* shovel = m->_shovel.lock().get();
    dragThrough(shovel, {m->_posDottedline});
    ASSERT_TRUE(advanceUntil([&] { return !shovel->_lock; }, 2));
    dragThrough(shovel, {m->_posDottedline});
    ASSERT_TRUE(advanceUntil([&] { return m->_sidePobo != nullptr; }, 3));
    EXPECT_EQ(m->_midSnow->getFile(), "snowman/frameaction7/frame_4.png");

    // The side heroine runs in, the popup opens and both gloves go on, glove 2 first.
    ASSERT_TRUE(advanceUntil([&] { return findOf<Glovewindows>() != nullptr; }, 2));
    Glovewindows* popup = findOf<Glovewindows>();
    EXPECT_FALSE(m->_sidePobo->isVisible());
    EXPECT_TRUE(m->_frontPobo->isVisible());
    for (int hand : {2, 1}) {
        Glove* glove = popup->_glove[static_cast<size_t>(hand - 1)].get();
        ASSERT_TRUE(advanceUntil([&] { return !glove->_lock; }, 5)) << "glove " << hand;
        dragThrough(glove, {popup->_dottedlinePos[static_cast<size_t>(hand - 1)]});
        EXPECT_TRUE(glove->_lock);
        advance(0.9f);
        EXPECT_TRUE(popup->_finishGlove[static_cast<size_t>(hand - 1)].back->isVisible());
    }
    // The popup closes; the winter heroine rejoices, speaks and hands over to screen 2.
    std::weak_ptr<eng::Node> popupRef = popup->weak();
    ASSERT_TRUE(advanceUntil([&] { return !eng::alive(popupRef); }, 2));
    EXPECT_FALSE(m->_frontPobo->isVisible());
    EXPECT_TRUE(m->_winterPobo->isVisible());
    EXPECT_EQ(m->_winterPobo->currentClip(), "fpb_stfk1");
    EXPECT_TRUE(m->_mask.expired() || !eng::alive(m->_mask.lock()));
    ASSERT_TRUE(advanceUntil([&] { return m->_winterPobo->currentClip() == "fpb_dxr_1"; }, 10));
    EXPECT_FLOAT_EQ(m->_viewNode->px(), dv::V::w() / 2 - dv::V::w());
    EXPECT_EQ(m->_sidePobo->p(), (Vec2{dv::V::w() / 2 + 69, -169}));

    // The end of the snowball clip starts the rolling: the side heroine takes over.
    eng::Mixer::get().clearHistory();
    ASSERT_TRUE(advanceUntil([&] { return played("sfx23726023") == 1; }, 5));
    EXPECT_TRUE(m->_sidePobo->isVisible());
    EXPECT_FALSE(m->_sidePobo->flipX());
    EXPECT_FALSE(m->_winterPobo->isVisible());
    EXPECT_FALSE(m->_frontPobo->isVisible());
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace snowman::test
