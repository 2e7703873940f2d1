/*
 * Builds scroll views of one to five touchable items in a running scene and checks where the items
 * lie, how far the list moves and who gets a touch. The fixture starts an empty scene before a
 * test; make() then refills the shared item list, hangs a view of those items in the scene and
 * runs one frame, so positions are read after that frame. The tests move the list by frames,
 * simulated drags and the start and stop calls, and read it back through ys() and offset().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/common/GUI/ScrollView.h"
#include "engine/Director.h"
#include "framework/Framework.h"
#include "tests/kit/Kit.h"

namespace {

using common::gui::ScrollView;
using eng::Vec2;

// An item that counts the touches it gets and claims them.
class Item : public dv::SpriteTouch {
public:
    Item() : SpriteTouch("test/box50.png") {}
    dv::TouchBegan onTouchBegan(float, float) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class GuiScrollView : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        scene = std::make_shared<dv::Scene>();
        eng::Director::get().runWithScene(scene);
    }
    // A view of n items with its centre at (512, 384), as the menu places it.
    std::shared_ptr<ScrollView> make(int n, bool clickMove, bool isautoMove) {
        // make() may run several times in a test, so the list is emptied first and ys() speaks of
        // the latest view.
        items.clear();
        std::vector<std::shared_ptr<eng::Node>> nodes;
        for (int i = 0; i < n; ++i) {
            items.push_back(std::make_shared<Item>());
            nodes.push_back(items.back());
        }
        auto view = ScrollView::create(
            {.rect = {0, 0, 230, 768}, .itemsSpace = 150, .items = nodes, .clickMove = clickMove, .isautoMove = isautoMove});
        view->to(scene).p(512, 384).anchor(0.5f, 0.5f).scale(0.85f);
        // After this frame an auto-moving view has already left offset 0, which callers must allow
        // for.
        step();
        return view;
    }
    std::vector<float> ys() const {
        std::vector<float> out;
        for (auto& i : items) out.push_back(i->getPosition().y);
        return out;
    }

    std::shared_ptr<dv::Scene> scene;
    std::vector<std::shared_ptr<Item>> items;
};

TEST_F(GuiScrollView, ThreeItemsOrFewerLieInTheBandAndStayStill) {
    struct Case {
        // Rows are 150 apart, as itemsSpace says, and centred on -250: two items lie at -250 + 75
        // and -250 - 75.
        int n;
        std::vector<float> ys;
    } cases[] = {{1, {-250}}, {2, {-175, -325}}, {3, {-100, -250, -400}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        for (bool flags : {false, true}) {
            auto view = make(c.n, flags, flags);
            EXPECT_EQ(ys(), c.ys);
            drag({512, 384}, {512, 500}, 10);
            advance(5);
            EXPECT_EQ(ys(), c.ys);
            view->remove();
        }
    }
}

TEST_F(GuiScrollView, ALongerListRunsUpAndBackShowingEveryItemAndStopsWhenTold) {
    auto view = make(4, false, true);
    // At offset 0 the first three fill the band and the fourth waits below it.
    const float at = view->offset();
    EXPECT_GT(at, 0) << "running from the first frame";
    EXPECT_EQ(ys(), (std::vector<float>{-100 + at, -250 + at, -400 + at, -550 + at}));
    std::vector<bool> shown(4, false);
    float highest = -1e9f;
    for (int f = 0; f < 60 * 10; ++f) {
        step();
        for (size_t i = 0; i < 4; ++i) shown[i] = shown[i] || ScrollView::inBand(items[i]->getPosition().y);
        highest = std::max(highest, view->offset());
        ASSERT_GE(view->offset(), 0);
        ASSERT_LE(view->offset(), view->maxOffset());
        // The items keep their spacing.
        ASSERT_NEAR(items[0]->getPosition().y - items[3]->getPosition().y, 450, 1e-3f);
    }
    EXPECT_EQ(shown, std::vector<bool>(4, true));
    // Three of the four items fit the band, so the list can run one space of 150.
    EXPECT_FLOAT_EQ(highest, 150);
    view->stopAutoScroll();
    const auto held = ys();
    advance(2);
    EXPECT_EQ(ys(), held);
    view->startAutoScroll();
    advance(0.5f);
    EXPECT_NE(ys(), held);
}

TEST_F(GuiScrollView, AFingerDragsTheListOnlyWhenClickMoveIsSet) {
    for (bool clickMove : {false, true}) {
        SCOPED_TRACE(clickMove);
        auto view = make(5, clickMove, false);
        // Between the first two items, up by 85 points of the screen: 100 of the list.
        auto gap = [&] { return view->holder()->convertToWorldSpace((items[0]->getPosition() + items[1]->getPosition()) / 2); };
        // The view is scaled by 0.85, so 85 / 0.85 = 100 list points. gap() is worked out anew for
        // the next drag because this one may move the items.
        drag(gap(), gap() + Vec2{0, 85}, 10);
        EXPECT_NEAR(view->offset(), clickMove ? 100 : 0, 1e-3f);
        // Never past its ends.
        drag(gap(), gap() + Vec2{0, 600}, 10);
        // Five items leave two spaces beyond the band, 2 x 150 = 300; the drag asks for about 706
        // more.
        EXPECT_FLOAT_EQ(view->offset(), clickMove ? 300 : 0);
        view->remove();
    }
}

TEST_F(GuiScrollView, ATouchOnAnItemReachesTheItem) {
    auto view = make(4, true, true);
    // With the auto scroll off, a changed offset could come only from the drag.
    view->stopAutoScroll();
    const float at = view->offset();
    drag(items[1]->convertToWorldSpace({25, 25}), items[1]->convertToWorldSpace({25, 125}), 5);
    EXPECT_EQ(items[1]->touches, 1);
    EXPECT_FLOAT_EQ(view->offset(), at) << "the list did not take it";
}

}  // namespace
