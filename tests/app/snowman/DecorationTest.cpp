// The decoration bars, from quick start 5: the locked first moments of a bar, items that
// replace their kind on the snowman, the hat's banner rule, gifts laid by depth, the end of
// the stage, and drops made while a bar slides out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/Ornament.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowboy.h"
#include "framework/Chain.h"
#include "framework/Native.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class Decoration : public SnowmanFixture {
protected:
    void SetUp() override {
        SnowmanFixture::SetUp();
        enter({.quickType = 5});
        m = main();
        ASSERT_TRUE(m);
    }
    // Waits for the bar on screen to take touches.
    bool openBar() { return advanceUntil([&] { return m->decoration().bar() && !m->decoration().bar()->_touchLock; }, 5); }
    OrnamentItem* item(int id) { return static_cast<OrnamentItem*>(m->decoration().bar()->_items[static_cast<size_t>(id - 1)].get()); }
    // The finger point that puts the centre of the item's drag picture at `centre`: the
    // picture hangs from the finger by (0.8, 0.2) of its size.
    static Vec2 grip(OrnamentItem* it, Vec2 centre) {
        eng::Size s = it->getContentSize();
        float f = it->dragScale();
        return centre + Vec2{s.width * 0.3f * f, -s.height * 0.3f * f};
    }
    Vec2 outlinePoint() { return dv::chain(m->decoration().outline().get()).worldpoint(); }
    // Takes the item out of the bar and drops it on the outline of its place.
    void dropOnOutline(int id) {
        OrnamentItem* it = item(id);
        Vec2 from = center(it);
        down(0, from);
        step();
        Vec2 to = grip(it, outlinePoint());
        for (int i = 1; i <= 12; ++i) {
            move(0, from + (to - from) * (static_cast<float>(i) / 12));
            step();
        }
        up(0, to);
        step();
    }
    void dropGift(int id, Vec2 centre) { drag(center(item(id)), grip(item(id), centre), 12); }
    // Waits for the tick button and taps it.
    bool tapTick() {
        auto& ok = m->decoration().okButton();
        if (!advanceUntil([&] { return ok && ok->_enter && !ok->_leave && ok->isTouchBound(); }, 3)) return false;
        tap(center(ok->button.get()));
        return ok->_leave;
    }
    // Bars 1 to 4 with their first item each, up to the open gift bar.
    bool toGiftBar() {
        for (int bar = 1; bar <= 4; ++bar) {
            if (!openBar()) return false;
            dropOnOutline(1);
            if (!tapTick()) return false;
        }
        return openBar() && m->_stage == 5;
    }
    // Scrolls the bar to its end with a finger moving up along it.
    void scrollToEnd() {
        Vec2 from = center(item(3));
        drag(from, from + Vec2{0, 300}, 15);
        advance(0.1f);
    }
    static std::vector<OrnamentPicture*> live(const std::vector<std::weak_ptr<OrnamentPicture>>& list) {
        std::vector<OrnamentPicture*> out;
        for (auto& w : list)
            if (auto p = w.lock(); eng::alive(p)) out.push_back(p.get());
        return out;
    }
    std::vector<OrnamentPicture*> gifts() {
        std::vector<OrnamentPicture*> out;
        for (auto* n : findAll("GiftPicture", m->_leftNode.get())) out.push_back(static_cast<OrnamentPicture*>(n));
        return out;
    }
    Main* m = nullptr;
};

TEST_F(Decoration, TouchesOnABarInItsFirstMomentsDoNothing) {
    ASSERT_TRUE(advanceUntil([&] { return m->decoration().bar() != nullptr; }, 1));
    advance(0.65f + 1.1f);  // arrived, and 1.1 s into its preview
    OrnamentItem* first = item(1);
    drag(center(first), {500, 450}, 10);
    EXPECT_EQ(m->decoration().outline(), nullptr);
    EXPECT_EQ(first->_move, nullptr);
    EXPECT_TRUE(first->isVisible());
    ASSERT_TRUE(openBar());
    dropOnOutline(1);
    EXPECT_NE(m->decoration().outline(), nullptr);
}

TEST_F(Decoration, EachKindReplacesItsEarlierPictureOnTheSnowman) {
    struct Bar {
        OrnamentType kind;
        eng::Node* part;
        const char* second;
    };
    const Bar bars[] = {{OrnamentType::Face, m->_snowHead.node.get(), "snowman/UI/look2.png"},
                        {OrnamentType::Hand, m->_snowBoy.get(), "snowman/UI/hand2.png"},
                        {OrnamentType::Necktie, m->_snowBoy.get(), "snowman/UI/scarf2.png"},
                        {OrnamentType::Hat, m->_snowHead.node.get(), "snowman/UI/hat2.png"}};
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.second);
        ASSERT_TRUE(openBar());
        dropOnOutline(1);
        advance(0.4f);
        auto firstPut = live(m->decoration().placed(bar.kind));
        ASSERT_EQ(firstPut.size(), 1u);
        std::weak_ptr<eng::Node> first = firstPut[0]->weak();
        EXPECT_EQ(firstPut[0]->getParent(), bar.part);
        dropOnOutline(2);
        advance(0.4f);
        auto now = live(m->decoration().placed(bar.kind));
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0]->getFile(), bar.second);
        EXPECT_FALSE(eng::alive(first));
        ASSERT_TRUE(tapTick());
    }
}

TEST_F(Decoration, ScarfFourHasAPictureBehindTheBodyAndGoesWholeWhenReplaced) {
    for (int bar = 1; bar <= 2; ++bar) {
        ASSERT_TRUE(openBar());
        dropOnOutline(1);
        ASSERT_TRUE(tapTick());
    }
    ASSERT_TRUE(openBar());
    ASSERT_EQ(m->_stage, 3);
    scrollToEnd();
    dropOnOutline(4);
    advance(0.4f);
    auto scarf = live(m->decoration().placed(OrnamentType::Necktie));
    ASSERT_EQ(scarf.size(), 2u);
    EXPECT_EQ(scarf[0]->getFile(), "snowman/UI/scarf4_1.png");
    EXPECT_EQ(scarf[0]->getLocalZOrder(), 2);
    EXPECT_EQ(scarf[1]->getFile(), "snowman/UI/scarf4_2.png");
    EXPECT_EQ(scarf[1]->getLocalZOrder(), -1);
    EXPECT_EQ(scarf[1]->getParent(), m->_snowBoy.get());
    std::weak_ptr<eng::Node> front = scarf[0]->weak(), back = scarf[1]->weak();
    scrollToEnd();  // a drop slides the list back to its start
    m->decoration().bar()->scrollBy(-1000);
    dropOnOutline(1);
    advance(0.4f);
    EXPECT_EQ(live(m->decoration().placed(OrnamentType::Necktie)).size(), 1u);
    EXPECT_FALSE(eng::alive(front));
    EXPECT_FALSE(eng::alive(back));
}

TEST_F(Decoration, HatsOneAndThreeHideTheBannerTheOthersShowIt) {
    for (int bar = 1; bar <= 3; ++bar) {
        ASSERT_TRUE(openBar());
        dropOnOutline(1);
        ASSERT_TRUE(tapTick());
    }
    struct Case {
        int hat;
        bool banner;
    };
    for (Case c : {Case{2, true}, Case{1, false}, Case{4, true}, Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.hat);
        ASSERT_TRUE(openBar());
        if (c.hat >= 4) scrollToEnd();
        else m->decoration().bar()->scrollBy(-1000);
        dropOnOutline(c.hat);
        advance(0.4f);
        EXPECT_EQ(dv::NV::isAdShown(), c.banner);
        EXPECT_EQ(live(m->decoration().placed(OrnamentType::Hat)).at(0)->getFile(), "snowman/UI/hat" + std::to_string(c.hat) + ".png");
    }
    ASSERT_TRUE(tapTick());
    ASSERT_TRUE(openBar());
    EXPECT_FALSE(dv::NV::isAdShown());  // the gift bar hides it
}

TEST_F(Decoration, AGiftOnTheSnowmanTakesASparePlaceAndNoPlaceTwice) {
    ASSERT_TRUE(toGiftBar());
    const std::vector<Vec2> spare = m->_randompos;
    std::vector<Vec2> taken;
    // The body's centre, and the low part of the head that lies in the ground zone.
    const Vec2 head{center(m->_snowHead.node.get()).x, 400};
    for (auto [id, at] : {std::pair{2, center(m->_snowBoy.get())}, std::pair{3, head}}) {
        dropGift(id, at);
        advance(0.9f);  // flight and bounce
        ASSERT_EQ(m->_randompos.size(), spare.size() - taken.size() - 1);
        for (Vec2 p : spare)
            if (std::find(m->_randompos.begin(), m->_randompos.end(), p) == m->_randompos.end() &&
                std::find(taken.begin(), taken.end(), p) == taken.end())
                taken.push_back(p);
        ASSERT_EQ(taken.size(), static_cast<size_t>(id - 1));
        OrnamentPicture* gift = gifts().back();
        EXPECT_NEAR(center(gift).x, taken.back().x, 0.5f);
        EXPECT_NEAR(center(gift).y, taken.back().y, 0.5f);
    }
    EXPECT_NE(taken[0], taken[1]);
}

TEST_F(Decoration, WithNoSparePlaceLeftAGiftOnTheSnowmanStaysWhereItWasDropped) {
    ASSERT_TRUE(toGiftBar());
    m->_randompos.clear();
    const Vec2 body = center(m->_snowBoy.get());
    dropGift(2, body);
    advance(0.9f);
    ASSERT_EQ(gifts().size(), 1u);
    EXPECT_NEAR(center(gifts()[0]).x, body.x, 0.5f);
    EXPECT_NEAR(center(gifts()[0]).y, body.y, 0.5f);
}

TEST_F(Decoration, AGiftInTheFrontZoneLandsLowScaledUpAndInFront) {
    ASSERT_TRUE(toGiftBar());
    for (int id : {2, 1}) {
        SCOPED_TRACE(id);
        dropGift(id, {470, 124});
        advance(0.9f);
        OrnamentPicture* gift = gifts().back();
        const float s = gift->getScaleX();
        const float less = id == 1 ? 0.05f : 0;
        EXPECT_GE(s, 1.195f - less - 1e-4f);
        EXPECT_LE(s, 1.255f - less + 1e-4f);
        // The landing point is the drag picture's centre x at a height of 30 to 70; gift 1
        // stands 0.15 of its height higher on it.
        const float y = 200 - (s + less - 1) / 0.3f * 200;
        const float lift = id == 1 ? 0.15f * gift->getContentSize().height * s : 0;
        EXPECT_NEAR(center(gift).x, 470, 0.5f);
        EXPECT_NEAR(center(gift).y, y + lift, 0.5f);
        EXPECT_GE(y, 30 - 1e-3f);
        EXPECT_LE(y, 70 + 1e-3f);
        EXPECT_GT(gift->getLocalZOrder(), m->_snowBoy->getLocalZOrder());  // in front of the snowman
    }
}

TEST_F(Decoration, AGiftHighOnTheLeftLandsAtTheCorner) {
    ASSERT_TRUE(toGiftBar());
    dropGift(2, {60, 390});
    advance(0.9f);
    ASSERT_EQ(gifts().size(), 1u);
    EXPECT_NEAR(center(gifts()[0]).x, 110, 0.5f);
    EXPECT_NEAR(center(gifts()[0]).y, 356, 0.5f);
    EXPECT_FLOAT_EQ(gifts()[0]->getScaleX(), 1 - (356.0f - 200) / 200 * 0.3f);
}

TEST_F(Decoration, TheTenthGiftEndsTheStageAndTheHeroineRunsIn) {
    ASSERT_TRUE(toGiftBar());
    for (int n = 1; n <= 10; ++n) {
        ASSERT_FALSE(m->decoration().finished()) << n;
        ASSERT_TRUE(advanceUntil([&] { return m->decoration().bar() && !m->decoration().bar()->_touchLock; }, 2)) << n;
        dropGift(2 + n % 2, {100 + 30.0f * static_cast<float>(n), 300});
        advance(0.4f);
        EXPECT_EQ(m->_giftCount, n);
    }
    EXPECT_TRUE(m->decoration().finished());
    EXPECT_TRUE(m->decoration().okButton()->_leave || !m->decoration().okButton()->_enter);
    ASSERT_TRUE(advanceUntil([&] { return m->decoration().bar() == nullptr; }, 1));
    EXPECT_TRUE(m->_sidePobo->isVisible());
    EXPECT_EQ(m->_sidePobo->currentClip(), "spb_pao");
    EXPECT_EQ(m->_sidePobo->getLocalZOrder(), 300);
    EXPECT_EQ(m->decoration().outline(), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return m->_frontPobo->isVisible(); }, 1.5f));
    EXPECT_EQ(m->_frontPobo->currentClip(), "fpb_jili1_1");
    EXPECT_FLOAT_EQ(m->_frontPobo->px(), 289);
    EXPECT_FALSE(m->_sidePobo->isVisible());
}

TEST_F(Decoration, TheTickAtTheGiftBarEndsTheStageWithOneGift) {
    ASSERT_TRUE(toGiftBar());
    dropGift(2, {300, 300});
    ASSERT_TRUE(tapTick());
    EXPECT_TRUE(m->decoration().finished());
    EXPECT_EQ(m->_giftCount, 1);
    ASSERT_TRUE(advanceUntil([&] { return m->_sidePobo->isVisible(); }, 1));
}

// ---- drops while a bar slides out --------------------------------------------------------

TEST_F(Decoration, AnItemHeldThroughTheTickFallsBackAndBringsNoTickButton) {
    ASSERT_TRUE(openBar());
    dropOnOutline(1);
    advance(0.4f);
    auto& ok = m->decoration().okButton();
    ASSERT_TRUE(advanceUntil([&] { return ok->_enter && ok->isTouchBound(); }, 2));
    std::weak_ptr<eng::Node> face = live(m->decoration().placed(OrnamentType::Face)).at(0)->weak();
    // One finger takes face 2 out and holds it over the outline; another taps the tick.
    OrnamentItem* second = item(2);
    Vec2 from = center(second), to = grip(second, outlinePoint());
    down(0, from);
    step();
    for (int i = 1; i <= 12; ++i) {
        move(0, from + (to - from) * (static_cast<float>(i) / 12));
        step();
    }
    ASSERT_TRUE(second->_move);
    tap(center(ok->button.get()), 1);
    ASSERT_TRUE(m->decoration().barLeaving());
    up(0, to);
    step();
    advance(0.4f);
    EXPECT_TRUE(eng::alive(face));  // the first face stays
    EXPECT_EQ(live(m->decoration().placed(OrnamentType::Face)).size(), 1u);
    advance(1);
    EXPECT_FALSE(ok->_enter);  // the arms bar arrives without the tick button
    EXPECT_EQ(m->_stage, 2);
}

TEST_F(Decoration, AnItemHeldWhileItsBarGoesLeavesNoPictureBehind) {
    ASSERT_TRUE(openBar());
    dropOnOutline(1);
    advance(0.4f);
    ASSERT_TRUE(advanceUntil([&] { return m->decoration().okButton()->_enter && m->decoration().okButton()->isTouchBound(); }, 2));
    OrnamentItem* second = item(2);
    down(0, center(second));
    step();
    move(0, {500, 450});
    step();
    ASSERT_TRUE(second->_move);
    std::weak_ptr<eng::Node> picture = second->_move;
    tap(center(m->decoration().okButton()->button.get()), 1);
    advance(0.5f);  // the bar is out and gone, the finger still down
    EXPECT_FALSE(eng::alive(picture));
    up(0, {500, 450});
    step();
    ASSERT_TRUE(openBar());
    EXPECT_EQ(m->_stage, 2);
}

TEST_F(Decoration, AFlightUnderTheTickIsPlacedButBringsNoTickButton) {
    ASSERT_TRUE(toGiftBar());
    dropGift(2, {300, 300});
    advance(0.4f);
    auto& ok = m->decoration().okButton();
    ASSERT_TRUE(advanceUntil([&] { return ok->_enter && ok->isTouchBound(); }, 2));
    auto bar = m->decoration().bar();
    dropGift(3, {200, 300});  // in flight for 0.35 s
    tap(center(ok->button.get()), 1);
    ASSERT_TRUE(m->decoration().finished());
    advance(0.36f);
    EXPECT_EQ(m->_giftCount, 2);  // the flight still lands
    // The bar is still sliding out: it stays locked and takes no new gift.
    ASSERT_FALSE(bar->isDestroyed());
    EXPECT_TRUE(bar->_touchLock);
    dropGift(2, {400, 300});
    advance(0.5f);
    EXPECT_EQ(m->_giftCount, 2);
    EXPECT_FALSE(ok->_enter);
}

TEST_F(Decoration, ADropDuringTheTenthGiftsFlightAddsNoEleventh) {
    ASSERT_TRUE(toGiftBar());
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(advanceUntil([&] { return !m->decoration().bar()->_touchLock; }, 2));
        dropGift(2, {100 + 30.0f * static_cast<float>(n), 300});
        advance(0.4f);
    }
    ASSERT_EQ(m->_giftCount, 9);
    ASSERT_TRUE(advanceUntil([&] { return !m->decoration().bar()->_touchLock; }, 2));
    // Finger 0 holds gift 2 out of the bar while finger 1 drops gift 3, the tenth.
    OrnamentItem* held = item(2);
    OrnamentItem* tenth = item(3);
    const Vec2 heldFrom = center(held), tenthFrom = center(tenth);
    const Vec2 heldTo = grip(held, {250, 320}), tenthTo = grip(tenth, {380, 320});
    down(0, heldFrom);
    down(1, tenthFrom);
    step();
    for (int i = 1; i <= 12; ++i) {
        float t = static_cast<float>(i) / 12;
        move(0, heldFrom + (heldTo - heldFrom) * t);
        move(1, tenthFrom + (tenthTo - tenthFrom) * t);
        step();
    }
    ASSERT_TRUE(held->_move && tenth->_move);
    up(1, tenthTo);
    step();
    up(0, heldTo);  // during the tenth's flight
    step();
    advance(1);
    EXPECT_EQ(m->_giftCount, 10);
    EXPECT_EQ(gifts().size(), 10u);
    EXPECT_TRUE(m->decoration().finished());
}

}  // namespace
}  // namespace snowman::test
