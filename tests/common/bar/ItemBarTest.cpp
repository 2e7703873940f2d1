/*
 * Sends finger input to a scrolling bar of draggable items and compares the hooks that ran, the
 * scroll distance and the nodes left on the layer. The test item notes its hooks as "id:hook" in a
 * log owned by the fixture, so the order of calls reads as a list of strings. A drag out of the
 * bar creates a picture under the finger; let go left of x 512 it flies to a target while the bar
 * is locked, elsewhere it flies back. The fixture builds the scene first, and makeBar then links
 * items, layer and bar before a touch is sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/bar/Item.h"
#include "app/common/bar/Scrollview.h"
#include "engine/gfx/TextureCache.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Framework.h"
#include "tests/kit/Kit.h"

namespace {

using common::Item;
using common::Scrollview;

// An item that writes down the hooks it gets and drops on the left half of the screen.
class TestItem : public Item {
public:
    // The log pointer is borrowed from the fixture, which has to outlive the item's hooks.
    TestItem(int id, std::vector<std::string>* log) : Item({.image = "test/box100.png", .id = id, .dImage = "test/box50.png"}), id_(id), log_(log) {}

    void onRender() override {
        Item::onRender();
        bindTouch();
        display("test/box100.png");
    }
    void beganEven(float, float) override { note("began"); }
    // The picture goes on the main layer at z 9999 and not into the bar, which sits there at z
    // 100, so it is drawn above the bar. The bar test reads the returned node back as _move.
    std::shared_ptr<eng::Node> createMoveNode(float x, float y) override {
        note("create");
        auto pic = dv::D::img(dImage);
        pic->to(layer, 9999).p(x, y).scale(_size);
        return pic;
    }
    void endedEven(float x, float) override {
        note("ended");
        if (x < 512) hit();
        else goBack([this] { note("back"); });
    }
    // Tells a drag from a tap: the picture still exists when this hook runs after a drag, so it
    // notes "all+move", while a tap notes "all".
    void endedEvenAll(float, float) override { note(_move ? "all+move" : "all"); }

    // The drop flies for 0.35 s, then the picture goes and the item comes back.
    void hit() {
        setBarTouchLock(true);
        // The picture is removed and _move cleared before goBackshow brings the item back. Both
        // callbacks hold a bare this, so the item must live until the flight is over.
        dv::A::line({dv::A::moveTo(0.35f, {300, 400}), dv::A::fn([this] {
                         _move->removeFromParent(true);
                         _move = nullptr;
                         goBackshow([this] { note("shown"); });
                     })})
            .at(_move);
    }

    // Borrowed; makeBar sets it before any drag, since createMoveNode needs it as the parent.
    eng::Node* layer = nullptr;

private:
    void note(const std::string& what) { log_->push_back(std::to_string(id_) + ":" + what); }
    int id_;
    std::vector<std::string>* log_;
};

class ItemBar : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        // The bar's picture is 420 high, which is three slots of 140: the window shows three items
        // at a time.
        eng::TextureCache::get().setEntry("test/bar.png", {.size = {160, 420}});
        scene_ = std::make_shared<dv::Scene>();
        eng::Director::get().runWithScene(scene_);
        layer_ = dv::Layer::create();
        layer_->to(scene_);
    }

    // A bar resting with its centre at (850, 230): items at y 370, 230, 90, then -50, -190.
    std::shared_ptr<Scrollview> makeBar(int count) {
        std::vector<std::shared_ptr<Item>> items;
        for (int i = 1; i <= count; ++i) {
            // Ids start at 1 while indexes start at 0, so the item with log prefix "2:" is
            // item(bar, 1), the one resting at y 230.
            auto it = std::make_shared<TestItem>(i, &log_);
            it->layer = layer_.get();
            it->scale(1);
            items.push_back(it);
        }
        auto bar = Scrollview::create({.mainLayer = layer_.get(), .clipImg = "test/bar.png", .items = items, .pos = {850, 230}});
        bar->to(layer_, 100).p(850, 230);
        bar->bindTouch();
        // The items are made before the bar, so the link back to it can only be set here.
        for (auto& it : bar->_items) it->_bar = bar;
        return bar;
    }
    // The static cast holds because makeBar puts nothing but TestItem into the bar.
    TestItem* item(const std::shared_ptr<Scrollview>& bar, size_t i) { return static_cast<TestItem*>(bar->_items[i].get()); }

    std::shared_ptr<dv::Scene> scene_;
    std::shared_ptr<dv::Layer> layer_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(ItemBar, TapWithoutDragCallsBeganAndEndedAllOnly) {
    auto bar = makeBar(3);
    tap(850, 230);
    EXPECT_EQ(log_, (Log{"2:began", "2:all"}));
    EXPECT_TRUE(item(bar, 1)->isVisible());
}

TEST_F(ItemBar, DragOutMakesOnePictureThatKeepsItsAnchorUnderTheFinger) {
    auto bar = makeBar(3);
    TestItem* it = item(bar, 0);
    down(0, {850, 370});
    step();
    // Leads the finger out to the left one frame at a time, so the item gets a series of moves and
    // the log can show that only one picture was created.
    for (float x = 830; x >= 700; x -= 10) {
        move(0, {x, 360});
        step();
    }
    ASSERT_TRUE(it->_move);
    EXPECT_FALSE(it->isVisible());
    EXPECT_FLOAT_EQ(it->_move->getPosition().x, 700);
    EXPECT_FLOAT_EQ(it->_move->getPosition().y, 360);
    up(0, {700, 360});
    step();
    // Dropped right of the middle: a miss, the picture flies back.
    EXPECT_EQ(log_, (Log{"1:began", "1:create", "1:ended", "1:all+move"}));
    advance(0.5f);
    EXPECT_EQ(log_.back(), "1:back");
    EXPECT_TRUE(it->isVisible());
    EXPECT_EQ(it->_move, nullptr);
    EXPECT_EQ(layer_->getChildren().size(), 1u);  // only the bar: the picture is gone
}

TEST_F(ItemBar, AfterADropTheNextItemCanBeDraggedWithoutAnUnlockCall) {
    auto bar = makeBar(3);
    // Lets go at x 300, left of 512, so this is a hit and starts the 0.35 s flight.
    drag({850, 370}, {300, 400}, 10);
    EXPECT_EQ(log_, (Log{"1:began", "1:create", "1:ended", "1:all+move"}));
    EXPECT_TRUE(bar->_touchLock);
    // While the first item flies, the bar takes no touch.
    log_.clear();
    tap(850, 230);
    EXPECT_TRUE(log_.empty());
    // 0.4 s outlasts the flight; the lock set in hit() must then be off although the test item
    // never releases it.
    advance(0.4f);
    EXPECT_EQ(log_, (Log{"1:shown"}));
    EXPECT_FALSE(bar->_touchLock);
    EXPECT_TRUE(item(bar, 0)->isVisible());
    log_.clear();
    drag({850, 230}, {300, 400}, 10);
    EXPECT_EQ(log_, (Log{"2:began", "2:create", "2:ended", "2:all+move"}));
}

TEST_F(ItemBar, ABarRemovedUnderAFlyingItemLetsItsDropEndQuietly) {
    auto bar = makeBar(3);
    drag({850, 370}, {300, 400}, 10);
    // The local pointer still owns the bar and with it the items, so the flight's callbacks find a
    // living item. The drop must end as usual and leave nothing on the layer.
    bar->remove();
    advance(0.5f);
    EXPECT_EQ(log_.back(), "1:shown");
    EXPECT_EQ(layer_->getChildren().size(), 0u);
}

TEST_F(ItemBar, ALockedBarStartsNothingAndABarThatCannotMoveDoesNotScroll) {
    auto bar = makeBar(5);
    bar->_touchLock = true;
    tap(850, 230);
    drag({850, 230}, {850, 330}, 10);
    EXPECT_TRUE(log_.empty());
    EXPECT_FLOAT_EQ(bar->scrolled(), 0);

    bar->_touchLock = false;
    // This flag stops only the scrolling. The touch still reaches item 2, and the upward drag
    // creates no picture.
    bar->_cannotMove = true;
    drag({850, 230}, {850, 330}, 10);
    EXPECT_FLOAT_EQ(bar->scrolled(), 0);
    EXPECT_EQ(log_, (Log{"2:began", "2:all"}));

    bar->_cannotMove = false;
    drag({850, 230}, {850, 330}, 10);
    EXPECT_FLOAT_EQ(bar->scrolled(), 100);
    // Never past the last page: 5 items, 3 a page, 140 apart.
    drag({850, 230}, {850, 700}, 10);
    // The furthest scroll is (5 - 3) * 140 = 280; the 100 from before plus a drag of 470 would
    // have gone well past it.
    EXPECT_FLOAT_EQ(bar->scrolled(), 280);
}

TEST_F(ItemBar, AnItemScrolledOutOfTheWindowCannotBeTouched) {
    auto bar = makeBar(5);
    drag({850, 100}, {850, 380}, 10);  // item 1 now stands at y 370 + 280, above the window
    ASSERT_FLOAT_EQ(bar->scrolled(), 280);
    log_.clear();
    // The window reaches 210 points either side of y 230, from 20 to 440, so an item at 370 + 280
    // = 650 is outside.
    eng::Vec2 above = item(bar, 0)->worldpoint();
    EXPECT_FLOAT_EQ(above.y, 650);
    tap(above);
    EXPECT_TRUE(log_.empty());
    // Item 4 rests at -50, and -50 + 280 = 230.
    tap(850, 230);  // item 4 is in the window now
    EXPECT_EQ(log_, (Log{"4:began", "4:all"}));
}

TEST_F(ItemBar, PreviewIsOverWithinItsTime) {
    auto bar = makeBar(5);
    bar->preview(0.3f);
    advance(0.2f);
    // Shows that the preview is really running, so the checks for scale 1 afterwards mean
    // something.
    EXPECT_NE(item(bar, 0)->getScale(), 1.0f);
    advance(1.0f);
    for (auto& it : bar->_items) {
        EXPECT_FLOAT_EQ(it->getScale(), 1);
        EXPECT_EQ(it->numberOfRunningActions(), 0u);
    }
    EXPECT_FLOAT_EQ(bar->scrolled(), 0);
}

TEST_F(ItemBar, EnterComesToRestAndQuitLeavesInItsTime) {
    auto bar = makeBar(3);
    // Starts 512 points to the right of the resting place, which enter() has to bring it back to.
    bar->p(850 + 512, 230);
    int entered = 0, gone = 0;
    bar->enter([&] { ++entered; }, 60, true);
    advance(1.0f);
    EXPECT_EQ(entered, 1);
    EXPECT_FLOAT_EQ(bar->px(), 850);
    // quit() takes its duration from _time: not finished after 0.25 s, finished after 0.35 s. The
    // bar is locked as soon as quit() is called.
    bar->_time = 0.3f;
    bar->quit(nullptr, [&] { ++gone; });
    EXPECT_TRUE(bar->_touchLock);
    advance(0.25f);
    EXPECT_EQ(gone, 0);
    advance(0.1f);
    EXPECT_EQ(gone, 1);
    // Half the width is taken off the centre to get the left edge, so the whole bar is beyond the
    // screen's right side.
    EXPECT_GT(bar->px() - bar->cw() / 2, dv::V::w());  // off the right edge
}

TEST_F(ItemBar, ADragPictureHeldOrFlyingHomeGoesWithItsBarAndNoHookRunsAfter) {
    // Runs the same removal twice: with the finger still holding the picture, and with the picture
    // on its way back.
    for (bool flyingHome : {false, true}) {
        SCOPED_TRACE(flyingHome ? "flying home" : "held");
        log_.clear();
        auto bar = makeBar(3);
        TestItem* it = item(bar, 0);
        down(0, {850, 370});
        step();
        for (float x = 830; x >= 600; x -= 10) {
            move(0, {x, 360});
            step();
        }
        ASSERT_TRUE(it->_move);
        // Weak, so the test does not itself keep the picture alive.
        std::weak_ptr<eng::Node> picture = it->_move;
        if (flyingHome) {
            up(0, {600, 360});  // a miss: the picture flies back for about 0.25 s
            step();
            ASSERT_EQ(log_.back(), "1:all+move");
            // Only 0.1 s of about 0.25 s has passed, so the bar starts to leave while the picture
            // is still flying.
            advance(0.1f);
            ASSERT_TRUE(eng::alive(picture));
        }
        // The bar slides out and goes, as when its owner's stage ends.
        bar->_time = 0.2f;
        // The callback is handed to the bar itself, and a shared pointer in it could keep the bar
        // alive through its own action.
        std::weak_ptr<Scrollview> weakBar = bar;
        bar->quit([weakBar] {
            if (auto b = weakBar.lock()) b->remove();
        });
        advance(0.25f);
        ASSERT_TRUE(bar->isDestroyed());
        EXPECT_FALSE(eng::alive(picture));
        const Log before = log_;
        // In the held case the finger is still down: its later move and release must reach no hook
        // of the removed bar.
        if (!flyingHome) {
            move(0, {500, 360});
            step();
            up(0, {500, 360});
            step();
        }
        advance(1);
        EXPECT_EQ(log_, before) << "no hook after the bar has gone";
        EXPECT_EQ(layer_->getChildren().size(), 0u);
        for (auto& n : layer_->getChildren()) n->removeFromParent(true);
    }
}

}  // namespace
