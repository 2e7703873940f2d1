// The egg popup: the sieve and its eggs, taking eggs into the bowl (one finger at a time,
// transparent corners passing the touch on), the knocks and their guide, the soy sauce, and
// the eggs flying to the bathers.
#include <gtest/gtest.h>

#include "app/therma/node/Egg.h"
#include "app/therma/node/Popframe.h"
#include "app/therma/node/Soysauce.h"
#include "framework/Native.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "tests/app/therma/ThermaFixture.h"

namespace therma::test {
namespace {

using eng::Vec2;

class Eggs : public ThermaFixture {
protected:
    [[nodiscard]] static Egg* sieveEgg(int n) { return thermaplay::Road::sieveEgg(n); }
    [[nodiscard]] static Egg* bowlEgg(size_t i) {
        return i < main()->eggs().bowlEgg().size() ? live(main()->eggs().bowlEgg()[i]) : nullptr;
    }
    [[nodiscard]] static Soysauce* bottle() { return thermaplay::Road::bottle(); }
    [[nodiscard]] static Vec2 bowl() { return main()->eggs().bowl()->worldpoint(); }
    [[nodiscard]] static Vec2 inSieve(Vec2 p) { return main()->eggs().sieve()->convertToWorldSpace(p); }
    // Eggs 6 and 5 into the bowl.
    bool twoInTheBowl() {
        for (int n : {6, 5}) {
            drag(center(sieveEgg(n)), bowl(), 6);
            advance(0.4f);
        }
        return main()->eggs().bowlEgg().size() == 2;
    }
    bool knockAll() {
        for (int k = 1; k <= 3; ++k)
            for (size_t i = 0; i < 2; ++i) {
                if (!advanceUntil([i] { return bowlEgg(i) && !bowlEgg(i)->_isLock; }, 2)) return false;
                tap(center(bowlEgg(i)));
            }
        return advanceUntil([] { return main()->eggs().eggFinishcount() == 2; }, 2);
    }
    bool toBottle() {
        return toSieve() && twoInTheBowl() && knockAll() &&
               advanceUntil([] { return bottle() != nullptr; }, 1) &&
               advanceUntil([] { return bottle()->p().distance(bottle()->_iniP) < 0.5f; }, 2);
    }
    // Pours once: drags the bottle over the bowl and waits until it is back home, or after
    // the second pour until the eggs set off.
    void pour() {
        drag(center(bottle()), bowl(), 8);
        if (bottle()->_count == 1) advanceUntil([] { return !bottle()->_isLock && !bottle()->_hasfall; }, 5);
        else advanceUntil([] { return main()->stage() == Stage::Eating; }, 5);
    }
};

TEST_F(Eggs, ThePopupTakesTheBathersAwayAndKeepsTheirMasks) {
    ASSERT_TRUE(toSieve());
    Main* m = main();
    EXPECT_EQ(played("v237228"), 1);
    EXPECT_EQ(m->_pobo.lock(), nullptr);
    EXPECT_EQ(m->_mom.lock(), nullptr);
    ASSERT_TRUE(m->eggs().poboMask());
    ASSERT_TRUE(m->eggs().momMask());
    EXPECT_GT(m->eggs().poboMask()->numberOfRunningActions(), 0u);  // still bobbing
    EXPECT_EQ(m->eggs().sieve()->p(), (Vec2{880 + X(), 190}));
    int eggs = 0;
    for (auto& c : m->eggs().sieve()->getChildren())
        if (dynamic_cast<Egg*>(c.get())) ++eggs;
    EXPECT_EQ(eggs, 6);
    // The popup's box keeps clear of the sieve's eggs.
    const eng::Rect frame = m->frame()->getWorldBoundingBox();
    for (int n = 1; n <= 6; ++n) EXPECT_LT(frame.maxX(), sieveEgg(n)->worldpoint().x) << n;
}

TEST_F(Eggs, ATouchOnATransparentCornerGoesToTheEggBeneath) {
    ASSERT_TRUE(toSieve());
    // Egg 4 lies over egg 1; this point is in egg 4's box but off its shape, on egg 1's.
    const Vec2 at = inSieve({140, 200});
    ASSERT_TRUE(dv::TH::isTouchAlpha(sieveEgg(4), at));
    ASSERT_FALSE(dv::TH::isTouchAlpha(sieveEgg(1), at));
    Egg* one = sieveEgg(1);
    Egg* four = sieveEgg(4);
    down(0, at);
    step();
    EXPECT_EQ(one->getParent(), main());
    EXPECT_EQ(one->z(), 300);
    EXPECT_EQ(four->getParent(), main()->eggs().sieve());
    // A second finger on the held egg's transparent corner is passed by: egg 1 stays held.
    const eng::Rect box = one->getWorldBoundingBox();
    const Vec2 corner{box.minX() + 2, box.minY() + 2};
    ASSERT_TRUE(dv::TH::isTouchAlpha(one, corner));
    down(1, corner);
    step();
    up(1, corner);
    step();
    EXPECT_TRUE(one->_hasSwallows);
    move(0, bowl());
    step();
    up(0, bowl());
    step();
    advance(0.4f);
    EXPECT_EQ(bowlEgg(0), one);
}

TEST_F(Eggs, OneSieveEggAtATimeSoAThirdFingerCannotStrandAnEgg) {
    ASSERT_TRUE(toSieve());
    Egg* a = sieveEgg(6);
    Egg* b = sieveEgg(5);
    Egg* c = sieveEgg(3);
    down(0, center(a));
    down(1, center(b));
    down(2, center(c));
    step();
    EXPECT_EQ(a->getParent(), main());
    EXPECT_EQ(b->getParent(), main()->eggs().sieve());
    EXPECT_EQ(c->getParent(), main()->eggs().sieve());
    up(0, bowl());
    up(1, bowl());
    up(2, bowl());
    step();
    advance(0.5f);
    EXPECT_EQ(main()->eggs().bowlEgg().size(), 1u);
    EXPECT_EQ(main()->eggs().eggcount(), 1);
    for (Egg* e : {b, c}) EXPECT_NE(e->z(), 300);
}

TEST_F(Eggs, AMissGoesBackAndTheHintFollows3sLater) {
    ASSERT_TRUE(toSieve());
    Egg* e = sieveEgg(6);
    const Vec2 home = e->_iniP;
    drag(center(e), {100 + X(), 500}, 6);
    EXPECT_EQ(e->getParent(), main()->eggs().sieve());
    advance(0.25f);
    EXPECT_NEAR(e->px(), home.x, 0.01f);
    EXPECT_EQ(e->z(), 6);
    EXPECT_FALSE(eng::alive(common::PMethod.of(main()).hand));
    advance(3);
    EXPECT_TRUE(eng::alive(common::PMethod.of(main()).hand));
    // The next accepted touch takes the hint away.
    down(0, center(sieveEgg(5)));
    step();
    EXPECT_FALSE(eng::alive(common::PMethod.of(main()).hand));
    up(0, center(sieveEgg(5)));
    step();
}

TEST_F(Eggs, TheFirstEggWaitsForTheSecondThenTheSieveLeavesWithTheOtherFour) {
    ASSERT_TRUE(toSieve());
    drag(center(sieveEgg(6)), bowl(), 6);
    advance(0.4f);
    Egg* first = bowlEgg(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->_stage, 2);
    tap(center(first));
    EXPECT_EQ(first->_brokentime, 0);
    std::weak_ptr<eng::Node> sieve = main()->eggs().sieve()->weak();
    std::vector<std::weak_ptr<eng::Node>> others;
    for (int n : {1, 2, 3, 4}) others.push_back(sieveEgg(n)->weak());
    drag(center(sieveEgg(5)), bowl(), 6);
    // The four others refuse touches now, and go with the sieve.
    tap(center(static_cast<Egg*>(others[0].lock().get())));
    EXPECT_EQ(main()->eggs().eggcount(), 2);
    advance(0.4f);
    EXPECT_FALSE(eng::alive(sieve));
    for (auto& w : others) EXPECT_FALSE(eng::alive(w));
    EXPECT_FALSE(first->_isLock);
    tap(center(first));
    EXPECT_EQ(first->_brokentime, 1);
}

TEST_F(Eggs, ALateHintAfterTheSieveLeftDoesNothing) {
    ASSERT_TRUE(toSieve());
    // The second egg is taken while the first is still on its way: it lands after the
    // sieve went and asks for the sieve hint.
    drag(center(sieveEgg(6)), bowl(), 2);
    drag(center(sieveEgg(5)), bowl(), 2);
    advance(4);
    EXPECT_EQ(main()->eggs().bowlEgg().size(), 2u);
    EXPECT_FALSE(eng::alive(common::PMethod.of(main()).hand));
    EXPECT_FALSE(bowlEgg(0)->_isLock);
    EXPECT_FALSE(bowlEgg(1)->_isLock);
}

TEST_F(Eggs, ThreeKnocksEachTheFourthRefusedChipsFromKnock2AndTheWiggleAlternates) {
    ASSERT_TRUE(toSieve());
    ASSERT_TRUE(twoInTheBowl());
    // The wiggle starts with egg 1 and alternates, a pass every 2.5 s: which egg turns, frame by frame.
    auto wiggling = [](float seconds) {
        std::vector<int> out;
        float was[2] = {bowlEgg(0)->rotate(), bowlEgg(1)->rotate()};
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            eng::Director::get().step(kit::kFrame);
            for (size_t i = 0; i < 2; ++i) {
                const float now = bowlEgg(i)->rotate();
                if (now != was[i] && (out.empty() || out.back() != static_cast<int>(i) + 1))
                    out.push_back(static_cast<int>(i) + 1);
                was[i] = now;
            }
        }
        return out;
    };
    EXPECT_EQ(wiggling(5.2f), (std::vector<int>{1, 2}));
    EXPECT_EQ(played("sfx23727025"), 2);
    Egg* first = bowlEgg(0);  // egg 6: dark
    auto chips = [] {
        int n = 0;
        for (auto& c : main()->eggs().bowl()->getChildren())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c.get()); p && p->getFile() == "particle/therma/bodan.plist") ++n;
        return n;
    };
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(advanceUntil([&] { return !first->_isLock; }, 2));
        tap(center(first));
        advance(0.35f);
        EXPECT_EQ(chips() > 0, k >= 2) << k;
    }
    ASSERT_TRUE(advanceUntil([&] { return first->_knockFinish; }, 2));
    EXPECT_EQ(first->getFile(), "therma/egg/2/3/08.png");
    EXPECT_EQ(played("sfx23727026"), 1);
    EXPECT_EQ(played("sfx23727027"), 1);
    EXPECT_EQ(played("sfx23727028"), 1);
    tap(center(first));
    advance(1);
    EXPECT_EQ(first->_brokentime, 3);
    EXPECT_EQ(main()->eggs().eggFinishcount(), 1);
    // Only the unfinished egg wiggles now.
    EXPECT_EQ(wiggling(6), (std::vector<int>{2}));
    // The light egg's third knock runs seven pictures.
    Egg* second = bowlEgg(1);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(advanceUntil([&] { return !second->_isLock; }, 3));
        tap(center(second));
    }
    ASSERT_TRUE(advanceUntil([&] { return main()->eggs().eggFinishcount() == 2; }, 2));
    EXPECT_EQ(second->getFile(), "therma/egg/egg.png");  // peeled at once by bowlOutIn
    EXPECT_FALSE(main()->eggs().knockGuideArmed());
}

TEST_F(Eggs, TwoPoursDressTheEggsInTheirOrderAndOnlyTheFirstAsksTheBanner) {
    ASSERT_TRUE(toBottle());
    dv::NV::clear();
    clearSounds();
    Egg* first = bowlEgg(0);
    Egg* second = bowlEgg(1);
    pour();
    EXPECT_TRUE(live(first->_soy)->isVisible());
    EXPECT_FALSE(live(second->_soy)->isVisible());
    EXPECT_EQ(played("sfx23727029"), 1);
    EXPECT_NE(main()->eggs().paticleEffect(), 0u);
    int soyInBowl = 0;
    for (auto& c : main()->eggs().bowl()->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && s->getFile().find("soysauce/bowl/") != std::string::npos)
            ++soyInBowl;
    EXPECT_EQ(soyInBowl, 1);
    // The default platform with Y_FACTOR 1: hidden at the pour, shown again when back.
    EXPECT_EQ(dv::NV::calls(), (std::vector<std::string>{"removeAd", "addAd"}));
    pour();
    EXPECT_TRUE(live(second->_soy)->isVisible());
    EXPECT_EQ(played("sfx23727029"), 1);
    EXPECT_EQ(dv::NV::calls().size(), 2u);
}

TEST_F(Eggs, AFingerHeldAfterPour1DragsTheBottleOnIntoPour2) {
    ASSERT_TRUE(toBottle());
    const Vec2 from = center(bottle());
    down(0, from);
    step();
    for (int i = 1; i <= 8; ++i) {
        move(0, from + (bowl() - from) * (static_cast<float>(i) / 8));
        step();
    }
    ASSERT_EQ(bottle()->_count, 1);
    ASSERT_TRUE(advanceUntil([] { return !bottle()->_isLock; }, 5));
    for (int i = 0; i < 10 && bottle()->_count < 2; ++i) {
        move(0, bowl() + Vec2{static_cast<float>(i % 2 ? 4 : -4), 0});
        step();
    }
    EXPECT_EQ(bottle()->_count, 2);
    up(0, bowl());
    step();
}

TEST_F(Eggs, TheFirstEggFliesToTheHeroineTheOtherToTheMotherAndThePopupGoesAfterBoth) {
    ASSERT_TRUE(toBottle());
    Egg* first = bowlEgg(0);
    Egg* second = bowlEgg(1);
    EXPECT_EQ(first->_type, 2);  // dark first: the order of landing decides, not the colour
    pour();
    pour();
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Eating; }, 3));
    ASSERT_TRUE(pobo());
    ASSERT_TRUE(mom());
    EXPECT_EQ(pobo()->getParent(), main()->eggs().poboMask());
    EXPECT_EQ(mom()->getParent(), main()->eggs().momMask());
    EXPECT_NEAR(pobo()->worldpoint().x, 330 + X(), 6);
    EXPECT_NEAR(mom()->worldpoint().x, 600 + X(), 6);
    EXPECT_TRUE(mom()->getBone("npb_yumao").isShown());
    auto* frame = main()->frame();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(advanceUntil([&] { return first->getParent() == main(); }, 1));
    EXPECT_EQ(second->getParent(), main());
    EXPECT_TRUE(eng::alive(main()->frame()));
    advance(0.3f);
    EXPECT_NEAR(first->px(), 320 + X(), 0.01f);
    EXPECT_NEAR(first->py(), 130, 0.01f);
    EXPECT_NEAR(second->px(), 702 + X(), 0.01f);
    EXPECT_NEAR(second->py(), 175, 0.01f);
    EXPECT_FLOAT_EQ(first->scale(), 0.2f);
    advance(0.5f);
    EXPECT_FALSE(eng::alive(main()->frame()));
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(pobo()->currentClip().rfind("fpb_wqzz", 0), 0u);
    EXPECT_FALSE(mom()->_isloadEgg);
}

}  // namespace
}  // namespace therma::test
