// The collecting scene: the gates before and during the first guide, the idle pulse, the
// drop zone, the withered leaves' remarks, the count of five and the hand-over.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "framework/Screen.h"
#include "tests/app/manualcollect/CollectKit.h"

namespace manualcollect::test {
namespace {

// The tests drive the scene through its stages, from Built through BasketArriving and FirstGuide
// to FreePlay, with simulated fingers and a stepped clock, and check leaf positions, locks, the
// collected count and the sound history. Leaves with ids 1 to 5 count in the basket, 7 and 8 are
// withered and drop out of it, and 9 is the butterfly. Sound counts add up over a test, so the
// history is cleared just before each stretch that is measured.
class Collect : public CollectFixture {};

TEST_F(Collect, NoLeafReactsBeforeTheBasketHasArrived) {
    enter();
    advance(1);
    ASSERT_EQ(main()->stage(), Stage::Built);
    // Used in both stages before the guide. A refused drag must leave the leaf exactly where it
    // was and its touch lock open, or the leaf would be stuck once play begins.
    auto tryAll = [&] {
        for (Leaf* l : leaves()) {
            const Vec2 before = l->p();
            drag(center(l), center(l) + Vec2{60, 40}, 4);
            EXPECT_EQ(l->p(), before) << "leaf " << l->_id;
            EXPECT_FALSE(l->_touchLock);
        }
    };
    tryAll();
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::BasketArriving; }, 15));
    step();
    tryAll();
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::FirstGuide; }, 1));
    EXPECT_NEAR(main()->_basket->px(), 156.7f + host::settings().X_OFFSET, 0.01f);
    EXPECT_FALSE(main()->touchLocked());
}

TEST_F(Collect, DuringTheFirstGuideOnlyTheGuidedLeafTakesATouchAndItIsNeverOnSpotOneOrTwo) {
    // The layout and the guided leaf depend on the random generator, so several fixed seeds are
    // tried. The reset and the seeding must come before the scene is entered.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::Director::reset();
        eng::rng().seed(seed);
        toFirstGuide();
        Leaf* g = guided();
        ASSERT_TRUE(g);
        EXPECT_LE(g->_id, 5);
        EXPECT_GT(g->_posid, 2);
        EXPECT_GT(g->px(), 300 + host::settings().X_OFFSET);
        for (Leaf* l : leaves()) {
            if (l == g) continue;
            const Vec2 before = l->p();
            drag(center(l), center(l) + Vec2{50, 30}, 4);
            EXPECT_EQ(l->p(), before) << "leaf " << l->_id << " on spot " << l->_posid;
        }
        // The refused drags above must not have dismissed the guide: its hand is still there for
        // the one leaf that answers.
        EXPECT_TRUE(eng::alive(common::PMethod.of(main()).hand.lock().get()));
        down(0, center(g));
        step();
        EXPECT_TRUE(g->_touchLock);
        up(0, center(g));
        step();
    }
}

TEST_F(Collect, TheFirstAcceptedTouchRemovesHandAndSpotlightForGood) {
    toFirstGuide();
    ASSERT_TRUE(common::PMethod.of(main()).hole1table.has_value());
    Leaf* g = guided();
    down(0, center(g));
    step();
    EXPECT_FALSE(common::PMethod.of(main()).hand.lock());
    EXPECT_FALSE(common::PMethod.of(main()).hole1table.has_value());
    // Free play starts as the finger goes down, not when the leaf is released.
    EXPECT_EQ(main()->stage(), Stage::FreePlay);
    up(0, {480, 420});
    // Long enough for several idle rounds, none of which may bring the hand or the spotlight back.
    advance(12);
    EXPECT_FALSE(common::PMethod.of(main()).hand.lock());
    EXPECT_FALSE(common::PMethod.of(main()).hole1table.has_value());
    // Every leaf is free now.
    for (Leaf* l : leaves()) EXPECT_FALSE(l->_firstLock) << "leaf " << l->_id;
}

TEST_F(Collect, TheIdlePulseComesThreeSecondsAfterEachTouchEndAndTheButterflyStopsIt) {
    toFirstGuide();
    Leaf* g = guided();
    dropAt(g, {480, 420});
    // The cue of the first pulse comes 3 s after the release, and a leaf then swells.
    eng::Mixer::get().clearHistory();
    // The two waits bracket the cue between 2.9 and 3.1 s after the release.
    advance(2.9f);
    EXPECT_EQ(played("23700001"), 0);
    ASSERT_TRUE(advanceUntil([] { return played("23700001") == 1; }, 0.2f));
    // A pulse lasts 0.6 s, so 0.15 s after the cue the chosen leaf is visibly above its normal
    // size.
    advance(0.15f);
    int swollen = 0;
    for (Leaf* l : leaves())
        if (l->_id <= 5 && l->getScaleX() > 1.02f) ++swollen;
    EXPECT_EQ(swollen, 1);

    // A touch stops it; the next comes 3 s after that touch's end.
    Leaf* other = leafWithId(1);
    down(0, center(other));
    step();
    EXPECT_EQ(pulsingLeaves(), 0);
    up(0, {480, 420});
    step();
    // Cleared after the release, so a cue from the earlier round cannot be taken for the new one.
    eng::Mixer::get().clearHistory();
    advance(2.9f);
    EXPECT_EQ(played("23700001"), 0);
    EXPECT_TRUE(advanceUntil([] { return played("23700001") == 1; }, 0.2f));

    // The butterfly: its touch stops the pulse and ends nothing, so none comes back.
    tap(center(butterfly()));
    EXPECT_EQ(pulsingLeaves(), 0);
    eng::Mixer::get().clearHistory();
    // More than three waits of 3 s, so a pulse that was merely delayed would show up too.
    advance(10);
    EXPECT_EQ(played("23700001"), 0);
    // Until another leaf is released.
    dropAt(leafWithId(2), {480, 420});
    advance(2.9f);
    EXPECT_EQ(played("23700001"), 0);
    EXPECT_TRUE(advanceUntil([] { return played("23700001") == 1; }, 0.2f));
}

TEST_F(Collect, TwoFingersReleasedTogetherLeaveOnePulseChain) {
    toFirstGuide();
    clearFirstGuide();
    // The guided leaf was released 0.5 s before this, so by now the first pulse has come at 3 s
    // and ended at 3.6 s. The two fingers thus interrupt a chain that is already going round.
    advance(4);
    Leaf* a = leafWithId(1);
    Leaf* b = leafWithId(2);
    down(1, center(a));
    down(2, center(b));
    step();
    // Both releases come before the next step, so two touch ends each ask for a new wait with no
    // frame between them.
    up(1, {400, 420});
    up(2, {600, 420});
    step();
    // Over the next 20 s never more than one leaf pulses, and one cue plays per round.
    eng::Mixer::get().clearHistory();
    int most = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        step();
        most = std::max(most, pulsingLeaves());
    }
    // One chain gives a cue about every 3.6 s: at 3, 6.6, 10.2, 13.8 and 17.4 s, five in the 20 s.
    // A second chain beside it would go well past the limit of 6.
    EXPECT_EQ(most, 1);
    // A round is 3 s of waiting and 0.6 s of pulse.
    EXPECT_LE(played("23700001"), 6);
}

TEST_F(Collect, ADropOutsideTheZoneNeverCounts) {
    toFirstGuide();
    clearFirstGuide();
    const Vec2 c = zoneCentre();
    // Half the zone is 175 by 125, so 128 above the centre and 178 to its right just miss, while
    // 120 above and (170, 20) just fit. Only three cases count, which keeps the total below the
    // five that end play.
    struct Case {
        Vec2 at;
        bool counts;
    };
    // The zone is 350 x 250 about its centre.
    const Case cases[] = {{c + Vec2{0, 128}, false},  {c + Vec2{178, 0}, false}, {c + Vec2{0, 120}, true},
                          {c + Vec2{170, 20}, true}, {c + Vec2{-100, -60}, true}};
    int expected = 0;
    // Takes a counting leaf that is neither held nor collected. One that missed is back on its
    // spot and may be chosen again.
    for (const Case& k : cases) {
        Leaf* l = nullptr;
        for (Leaf* x : leaves())
            if (x->_id <= 5 && !x->_touchLock && !x->_collected) l = x;
        ASSERT_TRUE(l);
        SCOPED_TRACE("drop at " + std::to_string(k.at.x) + ", " + std::to_string(k.at.y));
        dropAt(l, k.at);
        advance(1);
        if (k.counts) ++expected;
        EXPECT_EQ(main()->collectCount(), expected);
        EXPECT_EQ(l->_collected, k.counts);
        if (!k.counts) {
            EXPECT_EQ(l->p(), l->_iniP);
        }
    }
}

TEST_F(Collect, LeafEightIsBackAtItsSizeAfterAMissAndWitheredLeavesCutEachOtherShort) {
    toFirstGuide();
    clearFirstGuide();
    Leaf* eight = leafWithId(8);
    ASSERT_TRUE(eight);
    // Leaf 8 rests at 0.8, not 1, so a return that restored the full size would show here.
    EXPECT_FLOAT_EQ(eight->getScaleX(), 0.8f);
    dropAt(eight, {480, 420});
    advance(1);
    EXPECT_FLOAT_EQ(eight->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(eight->getScaleY(), 0.8f);
    EXPECT_EQ(eight->p(), eight->_iniP);
    EXPECT_FALSE(eight->_touchLock);

    // A withered leaf in the zone: shaken out, below the screen, with its remark.
    eng::Mixer::get().clearHistory();
    Leaf* seven = leafWithId(7);
    dropAt(seven, zoneCentre());
    step();
    EXPECT_EQ(played("v237150"), 1);
    EXPECT_EQ(played("sfx23721004"), 1);
    // The handle of the first remark is kept, because the second one has to stop exactly this
    // sound and not just start beside it.
    const dv::SoundHandle first = main()->leafVoice();
    EXPECT_TRUE(eng::Mixer::get().isPlaying(first));
    advance(0.3f);
    dropAt(eight, zoneCentre());
    step();
    EXPECT_EQ(played("v237151"), 1);
    EXPECT_FALSE(eng::Mixer::get().isPlaying(first));
    advance(1.5f);
    EXPECT_FLOAT_EQ(seven->py(), -200);
    EXPECT_FLOAT_EQ(eight->py(), -200);
    EXPECT_EQ(main()->collectCount(), 0);
}

TEST_F(Collect, FiveFallenLeavesAndTheHandOverComesThreePointOneSecondsAfterTheLastLands) {
    toFirstGuide();
    clearFirstGuide();
    for (int id = 1; id <= 5; ++id) {
        Leaf* l = leafWithId(id);
        dropAt(l, zoneCentre());
        // No wait follows the fifth drop, so the lock is checked while that leaf is still on its
        // way: the drop locks play, not the landing.
        if (id < 5) advance(0.5f);
    }
    EXPECT_TRUE(main()->touchLocked());
    // The leaves left on the ground refuse touches now.
    Leaf* seven = leafWithId(7);
    const Vec2 before = seven->p();
    drag(center(seven), {480, 420}, 4);
    EXPECT_EQ(seven->p(), before);

    Leaf* fifth = leafWithId(5);
    // The 3.1 s run from the landing, which sets _collected, so the frame count starts only once
    // that is seen.
    ASSERT_TRUE(advanceUntil([&] { return fifth->_collected; }, 1));
    // The loop below ends at the first recorded entry, so earlier ones must be gone. Its bound of
    // 400 frames, over 6 s, keeps a hand-over that never comes from hanging the test.
    host::game().clearEntries();
    int frames = 0;
    while (!host::game().lastEntry() && frames < 400) {
        step();
        ++frames;
    }
    ASSERT_TRUE(host::game().lastEntry());
    EXPECT_NEAR(frames * kit::kFrame, 3.1f, 1.5f * kit::kFrame);
    const auto& e = *host::game().lastEntry();
    EXPECT_EQ(e.name, "manualskirt");
    EXPECT_TRUE(e.params.empty());
    EXPECT_EQ(e.transition, "fade");
    EXPECT_FLOAT_EQ(e.seconds.value_or(0), 0.5f);
    EXPECT_EQ(e.colour.value_or(eng::Color3B{0, 0, 0}), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(main()->collectCount(), 5);
    EXPECT_EQ(played("sfx23720002"), 1);
}

}  // namespace
}  // namespace manualcollect::test
