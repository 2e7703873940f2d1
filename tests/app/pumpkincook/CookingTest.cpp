/*
 * Checks the steaming scene against simulated time: what the half-second ticks of a burning fire
 * set off, how a press pauses or ends the cooking, and how the plate travels into the pot and out
 * to the next scene. Most tests call toReady, which drags the plate in and waits for the lid, then
 * light, whose seconds count from the press. After that they advance frame by frame and judge the
 * scene by what is in its node tree: sprites by texture name, particles by file, sounds by the
 * mixer's history. The two drag tests stop before the fire and work on the plate alone.
 */
#include <gtest/gtest.h>

#include "app/common/constant/PublicMethod.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/Screen.h"
#include "tests/app/pumpkincook/CookKit.h"

namespace {

using eng::Vec2;
using pumpkincook::Stage;

class PumpkinCooking : public cookkit::Fixture {
protected:
    // Matches texture names from their start, so a folder name counts all its frames. Sprites
    // already destroyed but still in the tree are left out, and without a root the whole layer is
    // searched.
    [[nodiscard]] int count(const std::string& prefix, eng::Node* root = nullptr) const {
        int n = 0;
        for (auto* s : findAllOf<eng::Sprite>(root ? root : main))
            if (s->getTexture() && s->getTexture()->name.rfind(prefix, 0) == 0 && !s->isDestroyed()) ++n;
        return n;
    }
    [[nodiscard]] int particles(const std::string& plist) const {
        int n = 0;
        for (auto* p : findAllOf<eng::ParticleSystem>(main)) n += p->getFile() == plist;
        return n;
    }
    // One hidden bubble is enough for false, so the table's true means that the whole set is
    // showing.
    [[nodiscard]] bool bubbling() const {
        for (auto& b : pot()->_bubbles)
            if (!b->isVisible()) return false;
        return true;
    }
    [[nodiscard]] bool rattling() const { return pot()->shake && pot()->shake->isRunning(); }
    // Compares each piece with the cooked picture for its own id, so a piece given another's
    // picture is not counted.
    [[nodiscard]] int cooked() const {
        int n = 0;
        for (auto& b : plate()->_foodTab) n += b->getTexture()->name == pumpkinhandle::Block::cookedImage(b->id);
        return n;
    }
};

// What each tick of a run starts, from the lighting on.
TEST_F(PumpkinCooking, TheTicksOfARunStartTheirEventsInOrder) {
    // The rows sample the scene 0.05 s after a tick, when its events have begun. Tick 6 has two
    // rows because its steam is there at 3.05 s while the pieces change only by 3.45 s.
    toReady();
    light(0);
    struct Row {
        float at;  // seconds after the lighting, just past the tick
        int tick;
        bool bubbles, rattle, puffs, steam, cookedPieces, hand;
    };
    constexpr Row kRows[] = {
        {0.55f, 1, false, false, false, false, false, false},
        {1.05f, 2, true, false, false, false, false, false},
        {2.05f, 4, true, true, true, false, false, false},
        {3.05f, 6, true, true, true, true, false, false},
        {3.45f, 6, true, true, true, true, true, false},
        {4.05f, 8, true, true, true, true, true, false},
        {6.05f, 12, true, true, true, true, true, true},
    };
    float now = 0;
    std::optional<eng::ActionHandle> lightRattle;
    for (const Row& r : kRows) {
        // The times are absolute, so just the difference is advanced: from 1.05 to 2.05 is one
        // second.
        advance(r.at - now);
        now = r.at;
        SCOPED_TRACE(r.at);
        EXPECT_EQ(main->ticks(), r.tick);
        EXPECT_EQ(bubbling(), r.bubbles);
        EXPECT_EQ(rattling(), r.rattle);
        EXPECT_EQ(count("pumpkincook/smoke/") > 0, r.puffs);
        EXPECT_EQ(count("pumpkincook/gas/", pot()), r.steam ? 2 : 0);
        EXPECT_EQ(playing("sfx23723019"), r.steam);
        EXPECT_EQ(cooked(), r.cookedPieces ? 5 : 0);
        EXPECT_EQ(handShown(), r.hand);
        if (r.tick == 4) {
            EXPECT_GT(count("pumpkincook/mist.png", pot()), 0) << "drops under the lid";
            EXPECT_EQ(played("sfx23723018"), 1);
            // The handle of the first rattle is kept, because at tick 8 rattling() is true again
            // and cannot show by itself that the old action was stopped.
            lightRattle = pot()->shake;
        }
        if (r.tick == 8) {
            EXPECT_FALSE(lightRattle->isRunning()) << "the strong rattle replaced it";
        }
    }
    EXPECT_FALSE(main->stoveLocked()) << "after tick 12 the switch takes a press";
    EXPECT_EQ(main->stage(), Stage::Done);
    EXPECT_EQ(particles("particle/pumpkin/shude.plist"), 1);
    // Three more seconds would be six more ticks; the count must stay at 12 and the fire must wait
    // for the press.
    advance(3);
    EXPECT_TRUE(fireOn()) << "the fire burns on until the press";
    EXPECT_EQ(main->ticks(), 12);
}

// Puts the fire out halfway and lights it again, then checks that the ticks start afresh while the
// bar, the puffs and the drops carry on without doubling.
TEST_F(PumpkinCooking, ARelightStartsOneFreshRunWithOneFillAndNothingTwice) {
    toReady();
    // Out past tick 6, between two puffs, and lit again before the next: the puffs' and the
    // drops' chains never see the pause and go on.
    light(3.02f);
    press();
    ASSERT_EQ(main->stage(), Stage::Paused);
    const float p = bar()->percentage();
    // The bar takes 6 s to fill, so 3.02 s stand at about 50.3 percent.
    EXPECT_NEAR(p, 3.02f / 6 * 100, 1.5f);
    // The switch is locked for a while after a press; pressing again before it opens would not
    // light the fire.
    for (int f = 0; f < 60 && main->stoveLocked(); ++f) step();
    EXPECT_NEAR(bar()->percentage(), p, 0.01f) << "the bar waits";
    EXPECT_TRUE(rattling()) << "the lid rattles slowly while the fire is out";
    press();
    ASSERT_TRUE(fireOn());
    ASSERT_TRUE(pot()->_smokeChain && pot()->_mistChain) << pot()->_smokeChain << pot()->_mistChain;
    EXPECT_EQ(main->ticks(), 0) << "a fresh run";
    // The one fill: from p to 100 in 6 x (1 - p/100) s.
    const float rest = 6 * (1 - p / 100);
    int maxPuffs = 0, maxDrops = 0;
    for (int f = 0; f < static_cast<int>((rest - 0.1f) * 60); ++f) {
        step();
        // The highest count over the whole fill is kept, since a doubled chain could show between
        // any two samples.
        maxPuffs = std::max(maxPuffs, count("pumpkincook/smoke/"));
        maxDrops = std::max(maxDrops, count("pumpkincook/mist.png", pot()));
    }
    EXPECT_LT(bar()->percentage(), 100);
    advance(0.2f);
    EXPECT_FLOAT_EQ(bar()->percentage(), 100);
    // The fresh run's tick 6 comes 3 s after the relight.
    for (int f = 0; f < 60 && main->ticks() < 6; ++f) step();
    ASSERT_EQ(main->ticks(), 6);
    // One chain each: a puff every 0.5 s lives 3 s, a drop every 1.5 s lives 2 s.
    EXPECT_LE(maxPuffs, 6);
    // Six puffs come from 3 / 0.5, and 2 / 1.5 allows at most two drops at once.
    EXPECT_LE(maxDrops, 2);
    EXPECT_EQ(played("sfx23723018"), 1) << "the lid sound once per scene";
    EXPECT_EQ(played("sfx23723019"), 2) << "the steam sound again at the fresh tick 6";
    int steamPlaying = 0;
    auto& m = eng::Mixer::get();
    // played counts the starts and this loop the sounds still running: two starts with one running
    // means the first was stopped.
    for (auto h : m.playing()) steamPlaying += m.clipName(h) == "sfx23723019";
    EXPECT_EQ(steamPlaying, 1) << "the earlier one stopped";
    EXPECT_EQ(particles("particle/pumpkin/shude.plist"), 1) << "one cooked swap, one sparkle";
    EXPECT_EQ(plate()->_phase, 3);
}

TEST_F(PumpkinCooking, WithTheFireOutBeforeTickFourTheLidStillRattlesSlowly) {
    toReady();
    // At 1.5 s the fire has reached tick 3, one short of the tick that starts the rattle, so any
    // rattle after the press comes from the pause.
    light(1.5f);
    EXPECT_FALSE(rattling());
    press();
    advance(0.3f);
    ASSERT_EQ(main->stage(), Stage::Paused);
    EXPECT_TRUE(rattling());
    auto lid = pot()->_lid.lock();
    // The angle swings through zero, so the largest of 30 frames is taken instead of a single
    // sample.
    float most = 0;
    for (int f = 0; f < 30; ++f) {
        step();
        most = std::max(most, std::fabs(lid->getRotation()));
    }
    EXPECT_GT(most, 1);
}

// Drags the plate once with the finger inside the zone and once outside it, keeping the finger at
// mid-height so that just the side edges matter.
TEST_F(PumpkinCooking, OnlyTheFingerDecidesTheDropAndTheCornerPushesThePlateOut) {
    struct Case {
        Vec2 finger;
        bool intoPot;
    };
    // Just inside the zone's right edge, and just outside its left edge with the plate over
    // the pot's left half: fingers 5 points in from and out of the zone's edges.
    for (const Case c : {Case{{-5, 0}, true}, Case{{-415, 0}, false}}) {
        SCOPED_TRACE(c.intoPot);
        enter();
        advance(0.6f);
        const eng::Rect zone = live(main->_mask)->getWorldBoundingBox();
        const Vec2 finger{zone.maxX() + c.finger.x, zone.midY()};
        // Confirms that the offsets still fall on the intended sides; a zone of another width
        // would otherwise change the case unnoticed.
        ASSERT_EQ(zone.contains(finger), c.intoPot);
        const Vec2 home = plate()->getPosition();
        drag(center(plate()), finger, 8);
        advance(0.4f);
        if (c.intoPot) {
            EXPECT_EQ(main->stage(), Stage::InPot);
        } else {
            EXPECT_EQ(plate()->getPosition(), home);
            EXPECT_FALSE(plate()->_isLock);
            EXPECT_EQ(played("sfx23723046"), 1);
        }
        // Each case needs a fresh game, so the fixture is closed and set up by hand. The SetUp
        // after the last case is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

// Holds the plate at the top left corner without letting go, because the push acts during the
// move.
TEST_F(PumpkinCooking, ThePlateIsPushedOutOfTheBackButtonsCorner) {
    enter();
    advance(0.6f);
    const Vec2 from = center(plate());
    down(0, from);
    step();
    move(0, {5, dv::V::h() - 5});
    step();
    const Vec2 at = plate()->getPosition();
    const float limit = dv::getButtonX_Left() + 120;
    // Being clear on one side is enough, right of the button or below it; 0.01 allows for
    // rounding.
    EXPECT_TRUE(at.x >= limit - 0.01f || at.y <= dv::V::h() - 150 + 0.01f) << at.x << "," << at.y;
    // The expected point comes from the shared helper, given the same finger and a play area that
    // leaves 60 points at each side, 20 below and 100 above.
    const Vec2 clamped = common::limitPointInRect({5, dv::V::h() - 5}, eng::Rect{60, 20, dv::V::w() - 120, dv::V::h() - 120});
    EXPECT_LT(at.distance(clamped), 0.01f) << "the plate's centre goes to the pushed point";
    up(0, {5, dv::V::h() - 5});
    step();
}

// A press at 4.5 s ends the cooking, where one at 3.02 s only paused it. The test then follows the
// show by the clock from that press.
TEST_F(PumpkinCooking, TheCentreShowPutsThePlateOverTheMaskWithTheBurstBehindThenPumpkinmake) {
    toReady();
    light(4.5f);
    press();
    ASSERT_EQ(main->stage(), Stage::Finished);
    // 0.8 s lid exit, 0.5 s wait, 0.3 s jump, then the mask fades in over 0.3 s.
    advance(1.65f);
    auto mask = main->_mask.lock();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->getLocalZOrder(), 12);
    advance(0.4f);
    EXPECT_EQ(mask->getOpacity(), 150);
    // The plate has moved from the pot to the layer; only as the mask's sibling can its order 13
    // put it above the mask's 12.
    ASSERT_EQ(plate()->getParent(), main);
    EXPECT_EQ(plate()->getLocalZOrder(), 13);
    EXPECT_NEAR(plate()->getScaleX(), 1.3f, 0.01f);
    EXPECT_LT(center(plate()).distance({dv::V::w_2(), dv::V::h_2()}), 20);
    int behind = 0;
    // A child with a negative order is drawn before its parent, which is what puts the burst
    // behind the plate.
    for (auto& c : plate()->getChildren())
        if (dynamic_cast<eng::ParticleSystem*>(c.get())) behind += c->getLocalZOrder() < 0;
    EXPECT_EQ(behind, 3) << "the gift burst is behind the plate";
    EXPECT_FALSE(live(pot()->_lid)) << "the lid has gone";
    // The scene changes 2 s after the show's landing, 3.6 s after the press.
    host::game().clearEntries();
    // By now 1.65 + 0.4 + 1.45 = 3.5 s have passed, just short of 3.6; the next 0.2 s cross it.
    advance(1.45f);
    EXPECT_TRUE(host::game().entries().empty());
    advance(0.2f);
    ASSERT_EQ(host::game().entries().size(), 1u);
    EXPECT_EQ(host::game().lastEntry()->name, "pumpkinmake");
    EXPECT_TRUE(host::game().lastEntry()->params.empty());
    EXPECT_EQ(host::game().lastEntry()->transition, "");
}

}  // namespace
