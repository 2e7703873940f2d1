#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/app/warmsoupmake/PotKit.h"
#include "tests/kit/Shapes.h"

namespace {

using eng::Vec2;
using warmsoupmake::Uiflavour;

class Flavour : public soupkit::PotFixture {
protected:
    void SetUp() override {
        soupkit::PotFixture::SetUp();
        enter(6);
    }
    [[nodiscard]] std::vector<int> menuIds() const {
        std::vector<int> ids;
        if (ui())
            for (auto& item : ui()->_foods) ids.push_back(static_cast<Uiflavour*>(item.get())->_typeId);
        return ids;
    }
    // The grain systems of the shakers, wherever they are.
    [[nodiscard]] size_t grains() const {
        size_t n = 0;
        for (auto* ps : findAllOf<eng::ParticleSystem>(main))
            n += ps->getFile() == "particle/salt.plist" || ps->getFile() == "particle/meigui.plist";
        return n;
    }
    // Bottles and containers in the hand or on their way (z 49 or 70 on the view node).
    [[nodiscard]] size_t inHand() const {
        size_t n = 0;
        for (auto& c : main->_viewNode->getChildren()) n += !c->isDestroyed() && (c->getLocalZOrder() == 70 || c->getLocalZOrder() == 49);
        return n;
    }
    [[nodiscard]] warmsoupmake::Main::OkBtn* tick() const { return live(main->_okBtn); }
    // Two flavours done: the tick button is in and a menu of three waits.
    void twoDone() {
        pourFlavour(1);
        pourFlavour(2);
        advance(0.5f);
        ASSERT_TRUE(tick());
        ASSERT_TRUE(tick()->isTouchBound());
        ASSERT_EQ(menuIds(), (std::vector<int>{3, 4, 5}));
    }
};

TEST_F(Flavour, APouringBottlePoursByItselfOnceBroughtToThePot) {
    struct Row {
        int id;
        const char* voice;
        const char* sound;
        int frames;
        eng::Color3B water;
    } rows[] = {{1, "v237222", "sfx23728027", 12, {255, 255, 255}},
                {2, "v237223", "sfx23728026", 12, {244, 164, 96}},
                {5, "v237226", "sfx23728028", 14, {255, 0, 0}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        enter(6);
        const Vec2 from = waitForFlavour(r.id);
        down(0, from);
        step();
        auto bottle = std::static_pointer_cast<dv::Sprite>(flavourItem(r.id)->_flavour);
        ASSERT_TRUE(bottle);
        EXPECT_FALSE(flavourItem(r.id)->isVisible());
        EXPECT_EQ(bottle->getFile(), "warmsoupmake/UI/flavour" + std::to_string(r.id) + ".png");
        EXPECT_FLOAT_EQ(bottle->scale(), 1.5f);
        EXPECT_EQ(bottle->z(), 70);
        move(0, {600, 400});  // right of 583: carried
        step();
        EXPECT_EQ(bottle->p(), main->_viewNode->convertToNodeSpace({600, 400}));
        move(0, {583, 400});  // the pour begins and the touch ends
        step();
        move(0, {300, 200});
        step();
        up(0, {300, 200});
        EXPECT_EQ(heardCount(r.voice), 1);
        advance(0.2f);
        EXPECT_EQ(bottle->p(), (Vec2{13, 24}));
        EXPECT_EQ(bottle->z(), 49);  // under the rim
        EXPECT_EQ(heardCount(r.sound), 1);
        advance(0.1f * static_cast<float>(r.frames));
        EXPECT_EQ(bottle->getFile(),
                  "warmsoupmake/flavourframe/flavour" + std::to_string(r.id) + "/frame_" + std::to_string(r.frames) + ".png");
        advance(0.6f);
        EXPECT_EQ(pot()->_water->getColor(), r.water);
        EXPECT_TRUE(bottle->isDestroyed());
        std::vector<int> left{1, 2, 3, 4, 5};
        std::erase(left, r.id);
        EXPECT_EQ(main->curFoods(), left);
        EXPECT_EQ(menuIds(), left);
    }
}

TEST_F(Flavour, ABottleLetGoAnywherePoursAndCannotBePutBack) {
    const Vec2 from = waitForFlavour(5);
    drag(from, from + Vec2{0, -150}, 3);  // never left of 583
    advance(0.05f);
    auto* item = flavourItem(5);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->hold(), Uiflavour::Hold::Leaving);
    advance(3);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(inHand(), 0u);
}

TEST_F(Flavour, AShakerTurnsOverAboveThePotAndOneCompletedShakeCounts) {
    const Vec2 from = waitForFlavour(3);
    down(0, from);
    step();
    move(0, view(-20, 20));  // turned over, below the box
    step();
    move(0, view(-20, 156.5f));  // in the box: a shake
    step();
    auto* item = flavourItem(3);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->_isFliped);
    EXPECT_EQ(heardCount("v237224"), 1);
    auto box = item->_flavour;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getContentSize(), (eng::Size{96, 140 + 25}));
    auto grainsNow = item->_particle.lock();
    ASSERT_TRUE(grainsNow) << "the shake starts in the box";
    EXPECT_EQ(grainsNow->getParent(), box.get());
    EXPECT_EQ(grainsNow->getPosition(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(grainsNow->getScale(), 0.8f);
    // Half way up the box, grains live half as long as at its top.
    EXPECT_NEAR(grainsNow->getLife(), 0.255f, 1e-4f);
    EXPECT_EQ(heardCount("sfx23723040"), 1);
    shake(0.55f);
    EXPECT_NEAR(item->_flavourimage->rotate(), -150, 0.01f);
    EXPECT_TRUE(eng::alive(pot()->_particle));  // the pot's sparkle at 0.5 s
    EXPECT_EQ(item->_times, 0);
    shake(0.5f);
    EXPECT_EQ(item->_times, 1);
    EXPECT_TRUE(item->_isGrainEnough);
    EXPECT_FALSE(grainsNow->isActive());
    EXPECT_TRUE(ui()->isLeaving());  // the menu leaves after the first shake
    EXPECT_FALSE(tick());
    up(0, view(-20, 150));
    step();
    EXPECT_EQ(item->hold(), Uiflavour::Hold::Leaving);
    advance(0.6f);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE(box->isDestroyed()) << "the container goes with the flavour";
    EXPECT_EQ(grains(), 0u);
    EXPECT_EQ(menuIds(), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(Flavour, AShakerLetGoBeforeAShakeCompletesGoesBackIntoTheMenu) {
    struct Case {
        const char* when;
        bool toPot;
        float shaking;  // seconds of shaking before the lift
    } cases[] = {{"still upright", false, 0}, {"turned over", true, 0}, {"in its first shake", true, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        enter(6);
        const Vec2 from = waitForFlavour(4);
        Vec2 at = from;
        if (c.toPot) {
            takeToPot(4);
            at = view(-20, 150);
            shake(c.shaking);
        } else {
            down(0, from);
            step();
            move(0, from + Vec2{-20, 0});
            step();
        }
        auto* item = flavourItem(4);
        ASSERT_TRUE(item);
        const Vec2 initPos = item->_initPos;
        auto box = item->_flavour;
        up(0, at);
        step();
        EXPECT_TRUE(ui()->_lock);
        EXPECT_FALSE(item->_isFliped);
        EXPECT_EQ(grains(), 0u);
        advance(0.3f);
        EXPECT_TRUE(box->isDestroyed()) << "the container back at " << initPos.x << " goes";
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(ui()->_lock);
        EXPECT_FALSE(ui()->isLeaving());
        EXPECT_TRUE(ui()->_scrollView->isAutoScrolling());
        EXPECT_EQ(item->hold(), Uiflavour::Hold::Idle);
        EXPECT_EQ(item->_times, 0);
        EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 3, 4, 5}));
        advance(2);
        EXPECT_EQ(grains(), 0u);
        EXPECT_EQ(inHand(), 0u);
        // It can be taken again.
        shakeFlavour(4, 1);
        EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 3, 5}));
    }
}

TEST_F(Flavour, AfterTheThirdShakeTheShakerTurnsBackAndLeavesByItself) {
    takeToPot(3);
    auto* item = flavourItem(3);
    auto box = item->_flavour;
    shake(4.1f);  // shakes at 0, 1.5 and 3.0 s
    EXPECT_EQ(item->_times, 3);
    EXPECT_TRUE(item->_isGrainOver);
    // The touch has ended: moves and the lift do nothing.
    const Vec2 there = box->getPosition();
    move(0, view(-100, 60));
    step();
    EXPECT_EQ(box->getPosition(), there);
    advance(0.4f);
    EXPECT_EQ(item->hold(), Uiflavour::Hold::Leaving);  // turning back
    up(0, view(-100, 60));
    step();
    advance(0.5f);
    EXPECT_NEAR(item->_flavourimage->rotate(), 0, 0.01f);
    advance(0.6f);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE(box->isDestroyed());
    EXPECT_EQ(grains(), 0u);
}

TEST_F(Flavour, LiftingDuringTheThirdShakeFinishesTheFlavourOnce) {
    twoDone();
    takeToPot(4);
    shake(3.3f);  // the third shake runs
    auto* item = flavourItem(4);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->_times, 2);
    EXPECT_TRUE(tick()->_lock);  // locked at the first completed shake of a third flavour
    up(0, view(-20, 150));
    step();
    const int leaves = heardCount("sfx23726038");
    advance(0.6f);
    EXPECT_EQ(heardCount("sfx23726038"), leaves + 1);  // the tick leaves once
    advance(3);
    EXPECT_EQ(heardCount("sfx23726038"), leaves + 1);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{3, 5}));
    EXPECT_EQ(findAllOf<warmsoupmake::Spoon>(main).size(), 1u);
    EXPECT_FALSE(ui());
    EXPECT_EQ(grains(), 0u);
    EXPECT_EQ(inHand(), 0u);
}

TEST_F(Flavour, ShakingOutsideTheBoxDoesNothing) {
    const Vec2 from = waitForFlavour(3);
    down(0, from);
    step();
    move(0, view(-20, 0));  // over the pot's x, below the box: it turns over
    step();
    auto* item = flavourItem(3);
    EXPECT_TRUE(item->_isFliped);
    for (int f = 0; f < 90; ++f) {
        move(0, view(-20 + static_cast<float>(f % 2) * 8, 20));
        step();
    }
    EXPECT_FALSE(eng::alive(item->_particle));
    EXPECT_EQ(item->_times, 0);
    EXPECT_TRUE(item->_isFliped);  // stays turned over until let go
    EXPECT_TRUE(Uiflavour::isinPot({-160, 50}));
    EXPECT_TRUE(Uiflavour::isinPot({118, 263}));
    EXPECT_FALSE(Uiflavour::isinPot({118.5f, 100}));
    EXPECT_FALSE(Uiflavour::isinPot({0, 49.5f}));
}

// While a flavour is in the hand neither another flavour nor the tick button can be taken,
// so nothing can end the stage under it.
TEST_F(Flavour, WhileAFlavourIsHeldTheMenuAndTheTickRefuseTouches) {
    twoDone();
    takeToPot(3);
    auto* held = flavourItem(3);
    ASSERT_EQ(held->hold(), Uiflavour::Hold::Held);
    EXPECT_TRUE(ui()->_lock);
    // A second finger on another flavour.
    const Vec2 other = waitForFlavour(5);
    tap(other, 1);
    EXPECT_TRUE(flavourItem(5)->isVisible());
    EXPECT_FALSE(flavourItem(5)->_flavour);
    // ... and on the tick.
    const int steps = heardCount("17901001");
    tap(center(tick()->button.get()), 1);
    advance(0.2f);
    EXPECT_EQ(heardCount("17901001"), steps);
    EXPECT_FALSE(tick()->_leave);
    EXPECT_TRUE(findAllOf<warmsoupmake::Spoon>(main).empty());

    // Put back before a shake completed: everything takes touches again.
    up(0, view(-20, 150));
    step();
    advance(0.4f);
    ASSERT_EQ(held->hold(), Uiflavour::Hold::Idle);
    tap(center(tick()->button.get()), 1);
    EXPECT_TRUE(tick()->_leave);
    EXPECT_EQ(findAllOf<warmsoupmake::Spoon>(main).size(), 1u);
    advance(1);
    EXPECT_FALSE(ui());
}

TEST_F(Flavour, APressOnTheTickUnderWayWhenAFlavourIsTakenComesToNothing) {
    twoDone();
    const Vec2 tickAt = center(tick()->button.get());
    down(1, tickAt);
    step();
    takeToPot(5);  // a bottle: it pours once over the pot
    up(1, tickAt);
    step();
    EXPECT_FALSE(tick()->_leave || findAllOf<warmsoupmake::Spoon>(main).size() > 0);
    advance(3);
    // The third flavour ended the stage by itself, once.
    EXPECT_EQ(main->curFoods(), (std::vector<int>{3, 4}));
    EXPECT_EQ(findAllOf<warmsoupmake::Spoon>(main).size(), 1u);
    EXPECT_FALSE(ui());
}

TEST_F(Flavour, AFlavourTakenWhileTheMenuSlidesInIsTheOnlyOne) {
    takeToPot(1);
    up(0, view(-20, 150));
    step();
    for (int f = 0; f < 300 && main->curFoods().size() == 5; ++f) step();
    ASSERT_TRUE(ui());  // the next menu, sliding in
    step();  // its list is built
    ASSERT_FALSE(ui()->isTouchBound());
    auto* a = flavourItem(3);  // shakers: the menu stays while one is held
    auto* b = flavourItem(4);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(reachable(a));
    down(0, center(a));
    step();
    advance(0.4f);  // the menu has arrived
    ASSERT_TRUE(reachable(b));
    tap(center(b), 1);
    EXPECT_FALSE(b->_flavour);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(a->_flavour);
    up(0, center(a));
    advance(0.5f);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(inHand(), 0u);
}

// The turn-over and pour line follows the pot: 583 + X_OFFSET on the screen, the same point
// of the pot's view at every window shape, so over the pot's middle a shaker turns over and
// shakes, and a bottle pours, at 4:3, 16:9 and 19.5:9 alike.
class FlavourAtShape : public Flavour, public ::testing::WithParamInterface<kit::Shape> {
protected:
    void SetUp() override {
        soupkit::PotFixture::SetUp();
        kit::useShape(GetParam());
        enter(6);
    }
};

TEST_P(FlavourAtShape, TheShakerTurnsOverAndTheBottlePoursLeftOfTheLineThatFollowsThePot) {
    const float line = 583 + host::settings().X_OFFSET;
    const float y = view(0, 150).y;  // half way up the shaking box
    // A shaker: carried right of the line, turned over on it, shaken over the pot's middle.
    Vec2 from = waitForFlavour(3);
    down(0, from);
    step();
    auto* shaker = flavourItem(3);
    ASSERT_TRUE(shaker);
    move(0, {line + 1, y});
    step();
    EXPECT_FALSE(shaker->_isFliped);
    move(0, {line, y});
    step();
    EXPECT_TRUE(shaker->_isFliped);
    EXPECT_EQ(heardCount("v237224"), 1);
    move(0, view(-51.9f, 150));  // the pot's middle
    step();
    EXPECT_TRUE(eng::alive(shaker->_particle)) << "a shake over the pot's middle";
    shake(1.1f);
    EXPECT_EQ(shaker->_times, 1);
    up(0, view(-20, 150));
    step();
    advance(3);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 4, 5}));
    // A bottle: carried right of the line, poured on it.
    from = waitForFlavour(1);
    down(0, from);
    step();
    auto* bottle = flavourItem(1);
    ASSERT_TRUE(bottle);
    move(0, {line + 1, y});
    step();
    EXPECT_EQ(bottle->hold(), Uiflavour::Hold::Held);
    move(0, {line, y});
    step();
    EXPECT_EQ(bottle->hold(), Uiflavour::Hold::Leaving);
    up(0, {line, y});
    advance(3);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{2, 4, 5}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, FlavourAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
