// A touch that ends other than by its up (a lost touch-end, a cancel of every touch, the
// window losing focus) lets go of a seasoning the same way a lift does: nothing stays held.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/app/warmsoupmake/PotKit.h"

namespace {

using eng::Vec2;
using warmsoupmake::Uiflavour;

class LostTouch : public soupkit::PotFixture {
protected:
    [[nodiscard]] warmsoupmake::Main::OkBtn* tick() const { return live(main->_okBtn); }
};

TEST_F(LostTouch, AShakerWhoseTouchEndIsLostGoesBackAndTheStageGoesOn) {
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        // The same id goes down again somewhere empty, without its up.
        {"the same id down again", [this] { down(0, view(-300, -200)); }},
        {"every touch cancelled", [] { eng::Director::get().touch().cancelAll(); }},
        {"the window losing focus", [] { eng::Director::get().touch().queueCancelAll(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        enter(6);
        pourFlavour(1);
        pourFlavour(2);
        advance(0.5f);
        ASSERT_TRUE(tick() && tick()->button);
        ASSERT_TRUE(tick()->button->isTouchBound());

        takeToPot(4);
        shake(0.3f);  // turned over, no shake completed yet
        auto* item = flavourItem(4);
        ASSERT_TRUE(item);
        ASSERT_EQ(item->hold(), Uiflavour::Hold::Held);
        ASSERT_FALSE(tick()->button->isTouchBound()) << "held: the tick refuses taps";
        auto box = item->_flavour;

        c.end();
        step();
        advance(0.4f);
        EXPECT_EQ(item->hold(), Uiflavour::Hold::Idle);
        EXPECT_TRUE(item->isVisible()) << "back in the menu";
        EXPECT_TRUE(box->isDestroyed());
        EXPECT_FALSE(ui()->_lock);
        EXPECT_TRUE(tick()->button->isTouchBound());
        EXPECT_EQ(eng::Director::get().touch().liveTouches(), 0u);
        EXPECT_EQ(main->curFoods(), (std::vector<int>{3, 4, 5}));

        // Another flavour can be taken, and it is the third: the stage ends by itself.
        shakeFlavour(3, 1);
        advance(1);
        EXPECT_EQ(main->curFoods(), (std::vector<int>{4, 5}));
        EXPECT_EQ(findAllOf<warmsoupmake::Spoon>(main).size(), 1u);
    }
}

}  // namespace
