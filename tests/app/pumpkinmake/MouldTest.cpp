// Crusts into their own cups, the pours into the nearest empty cup, and the sprinkles.
#include <gtest/gtest.h>

#include <set>

#include "app/common/constant/PublicMethod.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "host/Settings.h"
#include "tests/app/pumpkinmake/MakeKit.h"

namespace {

using pumpkinmake::Stage;

// Enters at the crust stage and waits until a crust can be taken. Pour builds on this set-up by
// laying all four, while Sprinkles starts from a later stage of its own.
class Crusts : public makekit::Fixture {
protected:
    void SetUp() override {
        makekit::Fixture::SetUp();
        enter(4);
        ASSERT_TRUE(until([&] { return Road::freeSkin() != nullptr; }, 4));
    }
    // The list holds weak pointers, so a crust that is gone is passed over, and an id without a
    // live crust gives null.
    [[nodiscard]] pumpkinmake::Skin* skin(int id) const {
        for (auto& w : main->filling().skins())
            if (auto* s = Road::live(w); s && s->_id == id) return s;
        return nullptr;
    }
    // Counts the crusts whose guide action is running at this moment.
    [[nodiscard]] int pulsing() const {
        int n = 0;
        for (auto& w : main->filling().skins())
            if (auto* st = common::PMethod.find(Road::live(w)); st && st->_guideAction && st->_guideAction->isRunning()) ++n;
        return n;
    }
};

TEST_F(Crusts, EachGoesOnlyIntoItsOwnOutlineInAnyOrderAndTheBowlComesAfterTheFourth) {
    auto* three = skin(3);
    const Vec2 home = three->_iniP;
    road.drag(center(three), Road::cupOutline(1), 6);  // another cup's outline
    EXPECT_EQ(pulsing(), 1);                           // the pulse restarts at once
    advance(0.25f);
    EXPECT_EQ(three->p(), home);
    EXPECT_FALSE(three->_isLock);
    EXPECT_EQ(main->filling().skinCount(), 0);
    // The finger decides, not the picture: the crust over its outline, the finger beside it.
    const Vec2 outline = Road::cupOutline(3);
    // Gripped 45 right of its centre, the crust ends about 60 from its outline, while the finger
    // ends 45 + 60 = 105 away and misses.
    const Vec2 grab = center(three) + Vec2{45, 0};
    road.drag(grab, outline + Vec2{45 + 60, 0}, 6);
    advance(0.25f);
    EXPECT_EQ(main->filling().skinCount(), 0);
    // Out of sequence on purpose: each crust is tied to its own cup, not to a turn.
    for (int id : {4, 1, 3, 2}) {
        auto* s = skin(id);
        ASSERT_TRUE(s) << id;
        road.drag(center(s), Road::cupOutline(id), 6);
        advance(0.25f);
        EXPECT_EQ(s->getParent(), Road::mould());
        EXPECT_TRUE(findByName("edge" + std::to_string(id), Road::mould()));
    }
    EXPECT_EQ(main->filling().skinCount(), 4);
    for (auto& cup : Road::mould()->_nodes) EXPECT_EQ(cup->_guideline->opacity(), 0);  // no blinking meanwhile
    ASSERT_TRUE(until([&] { return main->stage() == Stage::Pour; }, 0.5f));
    // Waited for separately, because the stage changes before the bowl has arrived and unlocks.
    ASSERT_TRUE(until([&] { return !Road::bowl()->_bowlLock; }, 0.5f));
    EXPECT_NEAR(Road::bowl()->px(), 700 + host::settings().X_OFFSET, 0.01f);
    advance(3.05f);
    EXPECT_TRUE(eng::alive(common::PMethod.of(main).hand.lock()));  // the hand from the bowl to the mould
}

// Lays the four crusts as a player would and waits until the bowl accepts a touch, so each test
// begins with four empty cups.
class Pour : public Crusts {
protected:
    void SetUp() override {
        Crusts::SetUp();
        for (int id = 1; id <= 4; ++id) {
            road.drag(center(skin(id)), Road::cupOutline(id), 6);
            advance(0.25f);
        }
        // The bowl is tested for null before its lock is read.
        ASSERT_TRUE(until([&] { return Road::bowl() && !Road::bowl()->_bowlLock; }, 1));
        bowl = Road::bowl();
    }
    pumpkinmake::Bowl* bowl = nullptr;
};

TEST_F(Pour, OneHeldDragFillsAllFourEachIntoTheNearestRemainingCup) {
    down(0, center(bowl));
    step();
    EXPECT_EQ(dv::NV::calls().back(), "removeAd");
    std::vector<int> filled;
    // Capped at 12 s of frames, so a pour that never finishes fails the checks below instead of
    // hanging the test.
    for (int f = 0; f < 12 * 60 && !bowl->_isout; ++f) {
        // The finger shifts by 2 each frame, so every frame brings a real move while the bowl
        // stays over the mould.
        move(0, Road::mouldCentre() + Vec2{f % 2 ? 1.0f : -1.0f, 0});
        step();
        // Despite its name this list holds the cups still to be filled: it starts with four and
        // loses one per pour.
        const auto& left = Road::mould()->_fullnodes;
        // True only on the frame a cup has left the list: after the first pour 0 recorded + 3 left
        // = 3. The search then finds the cup that is neither recorded nor left.
        if (filled.size() + left.size() < 4)
            for (auto& cup : Road::mould()->_nodes)
                if (std::find(filled.begin(), filled.end(), cup->_id) == filled.end() &&
                    std::none_of(left.begin(), left.end(), [&](auto& w) { return w.lock() == cup; }))
                    filled.push_back(cup->_id);
    }
    EXPECT_TRUE(bowl->_isout);
    EXPECT_EQ(filled.size(), 4u);
    EXPECT_EQ(std::set<int>(filled.begin(), filled.end()).size(), 4u);
    EXPECT_NEAR(bowl->_stir->py(), bowl->_inip.y - 40, 0.01f);  // 10 lower per cup
    // Once the last cup is filled the bowl leaves by itself, though the finger is still down.
    const Vec2 far = Road::mouldCentre() + Vec2{-300, -100};
    move(0, far);
    step();
    EXPECT_GT(bowl->worldpoint().distance(far), 150);  // later moves are ignored
    up(0, Road::mouldCentre());
    step();
    advance(0.6f);
    EXPECT_FALSE(Road::bowl());
    EXPECT_EQ(dv::NV::calls().back(), "addAd");
}

TEST_F(Pour, ThePourGoesToTheStrictlyNearestEmptyCup) {
    // From home the bowl is nearest to cup 2 (upper right), then from there to cup 1 or 4.
    down(0, center(bowl));
    step();
    move(0, Road::mouldCentre());
    step();
    ASSERT_TRUE(bowl->_falling);
    // Taken as the pour begins, since the nearest cup depends on where the bowl is at that moment.
    // All four cups are empty, so the whole list can be searched.
    const Vec2 from = bowl->worldpoint();
    auto nearest = common::PMethod.getMostNearNode(Road::mould()->_nodes, from);
    advance(0.9f);
    ASSERT_EQ(Road::mould()->_fullnodes.size(), 3u);
    // The nearest cup must be the one missing from the list of those still to fill.
    for (auto& w : Road::mould()->_fullnodes) EXPECT_NE(w.lock().get(), nearest.node);
    up(0, Road::mouldCentre());
    step();
}

TEST_F(Pour, ALiftDuringAPourFinishesItTurnsUprightJumpsHomeAndTheHandComesThreeSecondsLater) {
    road.drag(center(bowl), Road::mouldCentre(), 6);  // lifted at once, while it flies
    EXPECT_TRUE(bowl->_falling);
    ASSERT_TRUE(until([&] { return !bowl->_falling; }, 3));
    EXPECT_NEAR(bowl->rotate(), 0, 0.01f);
    EXPECT_EQ(Road::mould()->_fullnodes.size(), 3u);
    EXPECT_TRUE(bowl->_touchLock);  // flying home: a new touch is refused
    // A second finger on the flying bowl must not start another pour.
    down(1, center(bowl));
    step();
    up(1, center(bowl));
    step();
    EXPECT_FALSE(bowl->_falling);
    ASSERT_TRUE(until([&] { return !bowl->_touchLock; }, 0.3f));
    advance(0.45f);  // its bounce at home
    EXPECT_NEAR(bowl->p().distance(bowl->_iniP), 0, 0.01f);
    // With the 0.45 s of the bounce this makes 2.9 s since the bowl unlocked, just short of the
    // hand's 3 s; the next 0.2 s passes it.
    advance(2.45f);
    EXPECT_FALSE(eng::alive(common::PMethod.of(main).hand.lock()));
    advance(0.2f);
    EXPECT_TRUE(eng::alive(common::PMethod.of(main).hand.lock()));
}

// Enters at the sprinkle stage and waits until the panel of bottles has slid in and settled, as
// the drags start from the bottles' centres.
class Sprinkles : public makekit::Fixture {
protected:
    void SetUp() override {
        makekit::Fixture::SetUp();
        enter(5);
        ASSERT_TRUE(until([&] { return Road::panel() && Road::panel()->px() < dv::V::w() - 40; }, 4));
        advance(0.6f);
        mould = Road::mould();
    }
    // Bottle ids count from 1 and the list from 0.
    [[nodiscard]] pumpkinmake::Condiments* bottle(int id) const { return Road::live(Road::panel()->_items->at(size_t(id - 1))); }
    // Sprinkles made so far that are still there: falling, or landed in a cup.
    [[nodiscard]] int falling() const { return static_cast<int>(findAll("Icing").size()); }
    // The finger that puts the bottle's nozzle a fall above the cup.
    [[nodiscard]] Vec2 over(pumpkinmake::Condiments* b, int cup) const {
        // Shifts the bottle's own position by what its nozzle lacks to the target: a nozzle 30
        // left of it puts the finger 30 further right. Worked out anew for every move, since the
        // nozzle's place changes as the bottle moves and turns.
        return b->p() + (Road::cupCentre(cup) + Vec2{0, pumpkinmake::Icing::kDrop} - b->_node->worldpoint());
    }
    pumpkinmake::Mould* mould = nullptr;
};

TEST_F(Sprinkles, NothingFallsOutsideTheZoneAndAtMostThreePerGateAndOneSoundPerThreeTenths) {
    auto* b = bottle(1);
    down(0, center(b));
    step();
    for (int f = 0; f < 30; ++f) {
        // Real moves, but at the bottle's own place, so it is the zone that holds the sprinkles
        // back and not a lack of movement.
        move(0, center(b) + Vec2{0, f % 2 ? 3.0f : -3.0f});
        step();
    }
    EXPECT_EQ(falling(), 0);
    EXPECT_FALSE(b->_rotate);
    const int sounds = heard("sfx23723041");
    // 36 moves, one a frame, over 0.6 s: a batch every other frame at most.
    for (int f = 0; f < 36; ++f) {
        move(0, over(b, 1) + Vec2{f % 2 ? 2.0f : -2.0f, 0});
        step();
    }
    EXPECT_TRUE(b->_rotate);
    // At most 36 / 2 = 18 batches of three, 54 in all. The lower bound of 12 batches leaves room
    // for the moves before the bottle is in the zone.
    EXPECT_LE(falling(), 3 * 18);
    EXPECT_GE(falling(), 3 * 12);
    // One sound at the start and one per 0.3 s after it give at most three in 0.6 s.
    EXPECT_LE(heard("sfx23723041") - sounds, 3);
    EXPECT_GE(heard("sfx23723041") - sounds, 1);
    up(0, center(b));
    step();
}

TEST_F(Sprinkles, IsfinishWaitsForTheLastCup) {
    struct Row {
        int counts[4];
        bool finished;
    };
    // Each cup needs 20 of its own. In the second row 40 + 19 + 25 + 30 is far above 80, yet the
    // cup with 19 keeps it unfinished.
    for (const Row& r : {Row{{20, 20, 20, 19}, false}, Row{{40, 19, 25, 30}, false}, Row{{20, 20, 20, 20}, true},
                         Row{{21, 30, 20, 22}, true}, Row{{0, 0, 0, 0}, false}}) {
        for (int i = 0; i < 4; ++i) mould->_nodes[size_t(i)]->_icingNum = r.counts[i];
        EXPECT_EQ(main->sprinkles().isfinish(), r.finished) << r.counts[0] << r.counts[1] << r.counts[2] << r.counts[3];
    }
}

TEST_F(Sprinkles, OutlinesBlinkTwoSecondsAfterAPickUpOnlyForUnfinishedCups) {
    // Marks cup 2 as done, so its outline has to stay dark while the others blink.
    mould->cup(2)->_hasparticle = true;
    auto* b = bottle(2);
    down(0, center(b));
    advance(1.9f);
    for (auto& cup : mould->_nodes) EXPECT_EQ(cup->_guideline->opacity(), 0);
    // Now 2.4 s after the pick-up, far enough into the blink for the outlines to be seen.
    advance(0.5f);
    EXPECT_EQ(mould->cup(2)->_guideline->opacity(), 0);
    EXPECT_GT(mould->cup(1)->_guideline->opacity(), 0);
    EXPECT_GT(mould->cup(4)->_guideline->opacity(), 0);
    up(0, center(b));
    advance(0.25f);
    for (auto& cup : mould->_nodes) EXPECT_EQ(cup->_guideline->opacity(), 0);
}

TEST_F(Sprinkles, TheLastSprinkleSendsItsHeldBottleOutOnceAndTheOvenFollows) {
    // Three cups are full and the fourth lacks 8, so the end comes while both bottles are pouring
    // into it.
    for (int i = 0; i < 4; ++i) mould->_nodes[size_t(i)]->_icingNum = i == 3 ? 12 : 20;
    auto* b1 = bottle(1);
    auto* b3 = bottle(3);
    down(0, center(b1));
    down(1, center(b3));
    step();
    for (int f = 0; f < 120 && !main->sprinkles().icingOut(); ++f) {
        move(0, over(b1, 4) + Vec2{f % 2 ? 2.0f : -2.0f, 0});
        move(1, over(b3, 4) + Vec2{f % 2 ? 2.0f : -2.0f, 0});
        step();
    }
    ASSERT_TRUE(main->sprinkles().icingOut());
    // The two flags must differ: exactly one bottle has been sent out, although both were pouring.
    EXPECT_TRUE(b1->_isout != b3->_isout);  // one bottle out for the whole scene
    auto* leaving = b1->_isout ? b1 : b3;
    up(0, center(b1));
    up(1, center(b3));
    step();
    // Lifting the finger must not undo the exit.
    EXPECT_EQ(leaving->getParent(), main);  // not put back into the panel
    advance(0.3f);
    EXPECT_GT(leaving->px(), dv::V::w());
    // With the 0.3 s above this stops just short of 2.3 s after the lift, still in the old scene;
    // the next 0.1 s brings the oven.
    advance(2.0f - 2 * kit::kFrame);
    EXPECT_EQ(Road::running(), "pumpkinmake");
    EXPECT_EQ(main->stage(), Stage::Finale);
    advance(0.1f);
    EXPECT_EQ(Road::running(), "pumpkinoven");
    // The oven is entered without parameters, so no start stage is passed on.
    EXPECT_TRUE(host::game().lastEntry()->params.empty());
}

}  // namespace
