#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/common/GUI/ScrollView.h"
#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/node/Peelpotato.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Uifood.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "tests/app/warmsoupmake/SoupKit.h"

namespace {

using common::gui::ScrollView;
using eng::Vec2;
using warmsoupmake::Stage;
using warmsoupmake::Ui;
using warmsoupmake::Uifood;

class Menu : public soupkit::Fixture {
protected:
    void SetUp() override {
        soupkit::Fixture::SetUp();
        enter(std::nullopt, 0);
        menu = ui();
        ASSERT_TRUE(menu);
    }
    Uifood* item(int id) const {
        for (auto& n : menu->_foods)
            if (auto* f = static_cast<Uifood*>(n.get()); f->_typeId == id) return f;
        return nullptr;
    }
    // Waits (at most 10 s) until the item lies well inside the window.
    void waitShown(Uifood* f) {
        for (int i = 0; i < 600 && !(f->py() <= -100 && f->py() >= -400); ++i) step();
        ASSERT_TRUE(f->py() <= -100 && f->py() >= -400);
    }
    // The copy hanging at the finger: the newest picture in the view node at z 10.
    eng::Node* copy() const {
        const auto& kids = main->_viewNode->getChildren();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->getLocalZOrder() == 10 && !(*it)->isDestroyed()) return it->get();
        return nullptr;
    }

    Ui* menu = nullptr;
};

TEST_F(Menu, TheFirstMenuListsTheFourFoodsInOrderAndRunsItsList) {
    advance(0.3f);
    EXPECT_EQ(menu->getPosition(), (Vec2{480 - 120, 40}));  // at (W/2 - 120, Y_OFFSET)
    ASSERT_EQ(menu->_foods.size(), 4u);
    const float scales[] = {0.5f, 0.6f, 0.5f, 0.6f};
    for (int id = 1; id <= 4; ++id) {
        Uifood* f = item(id);
        ASSERT_TRUE(f);
        EXPECT_EQ(f, menu->_foods[static_cast<size_t>(id - 1)].get());
        EXPECT_FLOAT_EQ(f->getScale(), scales[id - 1]);
        EXPECT_FLOAT_EQ(f->getRotation(), id == 4 ? 90 : 0);
    }
    // The corn item shows a whole cob that takes no touch.
    EXPECT_EQ(item(2)->opacity(), 0);
    auto* cob = findOf<warmsoupmake::Strippingcorn>(item(2));
    ASSERT_TRUE(cob);
    EXPECT_EQ(cob->_corns.size(), 24u);
    EXPECT_FALSE(cob->isTouchBound());
    EXPECT_FALSE(cob->_mask);
    // More than three: the list runs by itself.
    ASSERT_TRUE(menu->_scrollView);
    const float y = item(1)->py();
    advance(1);
    EXPECT_GT(item(1)->py(), y);
}

TEST_F(Menu, EachFoodTakenLandsOnTheBoardAndStartsItsStage) {
    struct Case {
        int id;
        Vec2 hang;  // the copy's place from the finger
        float landing;
        Stage stage;
    } cases[] = {
        {1, {0, -100}, 125, Stage::Cabbage},
        {2, {0, -100}, 110, Stage::Corn},
        {3, {0, -100}, 102, Stage::Meat},
        {4, {-100, 0}, 80, Stage::Peeling},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        enter(std::nullopt, 0.3f);
        menu = ui();
        Uifood* f = item(c.id);
        waitShown(f);
        const Vec2 at = center(f);
        down(0, at);
        step();
        EXPECT_FALSE(f->isVisible());
        ASSERT_TRUE(copy());
        const auto pic = copy()->ptr();  // held: it removes itself once it has landed
        EXPECT_EQ(pic->getAnchorPoint(), (Vec2{0.5f, 0}));
        EXPECT_LT(onScreen(pic->getPosition()).distance(at + c.hang), 1e-3f);
        // Dragged to the middle of the screen and let go there.
        const Vec2 to{400, 420};
        for (int i = 1; i <= 10; ++i) {
            move(0, at + (to - at) * (static_cast<float>(i) / 10));
            step();
        }
        EXPECT_LT(onScreen(pic->getPosition()).distance(to + c.hang), 1e-3f);
        const Vec2 land = Vec2{15, -87} - Vec2{0, c.landing};
        const float flight = pic->getPosition().distance(land) / 1000;
        up(0, to);
        step();
        int frames = 1;
        while (main->stage() == Stage::Menu && frames < 200) {
            step();
            ++frames;
        }
        // The flight, then a squash of 0.3 s on the board.
        EXPECT_NEAR(frames, (flight + 0.3f) * 60, 1.5f);
        EXPECT_EQ(main->stage(), c.stage);
        EXPECT_LT(pic->getPosition().distance(land), 1e-3f);
        EXPECT_FLOAT_EQ(pic->getRotation(), 0);
    }
}

TEST_F(Menu, OnlyOneFoodIsTakenFromAMenuEvenWithTwoFingers) {
    advance(0.3f);
    Uifood* a = item(1);
    Uifood* b = item(2);
    waitShown(b);
    ASSERT_TRUE(ScrollView::inBand(a->py()));
    down(0, center(a));
    down(1, center(b));
    step();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible()) << "the second finger took nothing";
    up(0, {400, 400});
    up(1, center(b));
    advance(1.5f);
    EXPECT_EQ(main->stage(), Stage::Cabbage);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{2, 3, 4}));
}

TEST_F(Menu, AMenuLeftWhileComingInTakesNothingMoreWhenItWouldHaveArrived) {
    // 0.1 s into the slide a finger takes the cabbage and holds it.
    advance(0.1f);
    Uifood* a = item(1);
    down(0, center(a));
    step();
    ASSERT_FALSE(a->isVisible());
    EXPECT_TRUE(menu->isLeaving());
    // Past the end of the slide-in: the panel has gone on leaving, and another food is refused.
    advance(0.4f);
    EXPECT_EQ(menu->getPosition(), (Vec2{480 + 300, 40}));
    EXPECT_TRUE(menu->_lock);
    Uifood* b = item(3);
    b->setPosition(item(1)->getPosition());  // wherever it is, it is refused, not out of sight
    menu->setPosition(480 - 120, 40);
    tap(center(b), 1);
    EXPECT_TRUE(b->isVisible());
    up(0, {400, 400});
    advance(1.5f);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{2, 3, 4}));
}

TEST_F(Menu, TakingAFoodMidPulseGivesThePulsedItemItsScaleBack) {
    advance(0.3f);
    // The pulse swells an item within 3 s of the arrival.
    Uifood* pulsed = nullptr;
    for (int i = 0; i < 240 && !pulsed; ++i) {
        step();
        for (int id = 1; id <= 4; ++id)
            if (item(id)->getScale() > menu->_oldScale + 1e-4f && menu->_guideIndex.lock().get() == item(id)) pulsed = item(id);
    }
    ASSERT_TRUE(pulsed);
    EXPECT_EQ(heardCount("23700001"), 1) << "the cue of the pulse";
    const float base = menu->_oldScale;
    advance(0.1f);  // mid-swell
    EXPECT_GT(pulsed->getScale(), base);
    Uifood* other = pulsed == item(1) ? item(2) : item(1);
    waitShown(other);
    down(0, center(other));
    step();
    EXPECT_EQ(pulsed->getScale(), base);
    EXPECT_FALSE(menu->_guide);
    up(0, {400, 400});
    step();
    // No pulse comes on this panel again.
    advance(4);
    EXPECT_EQ(pulsed->getScale(), base);
}

}  // namespace
