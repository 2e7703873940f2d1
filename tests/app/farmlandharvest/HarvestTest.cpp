// The harvest on screen 1: the harvester's drive-in and drag, the contact test, the rows,
// the plants' sway and cut, the sounds and the guide; a finger held over a row change; the
// isSpread start; what a leave stops.
#include <cmath>

#include "app/common/constant/PublicMethod.h"
#include "app/common/layer/BaseButtonLayer.h"
#include "app/farmlandharvest/node/Rake.h"
#include "framework/Screen.h"
#include "host/SelectScene.h"
#include "host/Settings.h"
#include "tests/app/farmlandharvest/HarvestKit.h"
#include "tests/kit/Monkey.h"

namespace {
// Initialising this constant at program start is what makes the registrations happen; the value
// itself is not read. The second start is registered only if the first call returns true.
[[maybe_unused]] const bool kRegistered = kit::registerMonkeyScene("farmlandharvest", {}, 120) &&
                                          kit::registerMonkeyScene("farmlandharvest", {.isSpread = true}, 120);
}  // namespace

namespace {

using harvestkit::Stage;
using eng::Vec2;

float X() { return host::settings().X_OFFSET; }

// Most tests call toHarvest() first, which leaves the harvester unlocked at the start of row 1
// with no finger down. From there they send touches or call the nodes directly, and read the
// members of the layer and its nodes to see the effect.
class Harvest : public harvestkit::Fixture {
protected:
    // Drags row `_index` to its end: down, moves of +5 until the row is done, up.
    void driveRow() {
        // The finger moves 5 a frame but the harvester only 3.2 per accepted move, so 400 moves
        // bound the drive at 1280 and keep a row that does not finish from hanging the test. The
        // release matters too: a finger still down would not drive the next row.
        Vec2 at = grip();
        down(0, at);
        step();
        for (int i = 0; i < 400 && main()->stage() == Stage::Harvest; ++i) {
            at.x += 5;
            move(0, at);
            step();
        }
        up(0, at);
        step();
    }
};

TEST_F(Harvest, TheContactTestAbsorbsAtFortyAndCutsAtTwentyBeforeAPlant) {
    toHarvest();
    auto* h = harvester();
    const float x1 = main()->_ricePos[0][0].x;
    ASSERT_FLOAT_EQ(x1, 300 + X());
    struct Case {
        float hx;  // harvester x relative to column 1's x - 180
        bool absorbs, cuts;
    };
    // Both limits are strict: a distance of 180 does not absorb yet, 179.5 does; 160 does not cut
    // yet, 159.5 does.
    for (const Case& c : {Case{0, false, false}, Case{0.5f, true, false}, Case{20, true, false}, Case{20.5f, true, true}}) {
        SCOPED_TRACE(c.hx);
        // Absorbing and cutting leave marks on the plants, so each case gets a fresh scene; the
        // harvester pointer is fetched again because the old one belongs to the scene that was
        // dropped.
        restart();
        toHarvest();
        h = harvester();
        h->p(x1 - 180 + c.hx, h->py());
        // The call itself sets the flags read below, so it has to come first; its result tells
        // only whether a plant was cut.
        EXPECT_EQ(main()->isTouchRice(), c.cuts);
        EXPECT_EQ(plant(1, 1)->_beingAbsorb, c.absorbs);
        EXPECT_EQ(plant(1, 1)->_beingBroken, c.cuts);
        EXPECT_FALSE(plant(1, 2)->_beingAbsorb);
    }
    // One cut per call, even with several plants in reach.
    h->p(main()->_ricePos[0][3].x - 150, h->py());
    // Column 1 was cut by the last case. At 150 before column 4, columns 2 to 4 are all inside the
    // cutting distance of 160, and the two calls take column 2 and then column 3.
    EXPECT_TRUE(main()->isTouchRice());
    EXPECT_TRUE(plant(1, 2)->_beingBroken);
    EXPECT_FALSE(plant(1, 3)->_beingBroken);
    EXPECT_TRUE(main()->isTouchRice());
    EXPECT_TRUE(plant(1, 3)->_beingBroken);
}

TEST_F(Harvest, FromTheStartColumnOneAbsorbsAtTheSeventhStepAndIsCutAtTheThirteenth) {
    toHarvest();
    auto* h = harvester();
    EXPECT_FLOAT_EQ(h->px(), 100 + X());
    // Each accepted move adds 3.2 to a start of 100, however far the finger jumps. Column 1 at 300
    // absorbs beyond 120: six moves give 119.2, seven give 122.4. It is cut beyond 140: twelve
    // give 138.4, thirteen give 141.6. X_OFFSET shifts all of these alike.
    press(6);
    EXPECT_FALSE(plant(1, 1)->_beingAbsorb);
    move(0, grip() + Vec2{200, 0});
    step();
    EXPECT_NEAR(h->px(), 100 + X() + 22.4f, 1e-3f);
    EXPECT_TRUE(plant(1, 1)->_beingAbsorb);
    for (int i = 0; i < 5; ++i) {
        move(0, grip() + Vec2{300, 0});
        step();
    }
    EXPECT_FALSE(plant(1, 1)->_beingBroken);
    move(0, grip() + Vec2{300, 0});
    step();
    EXPECT_NEAR(h->px(), 100 + X() + 41.6f, 1e-3f);
    EXPECT_TRUE(plant(1, 1)->_beingBroken);
    EXPECT_EQ(h->_state, 4);
    EXPECT_EQ(plant(1, 1)->getLocalZOrder(), 9);
    EXPECT_EQ(plant(1, 2)->getLocalZOrder(), 11);
}

TEST_F(Harvest, OnlyMovesRightOfTheStartAndWithinAHundredUpOrDownStepTheHarvester) {
    toHarvest();
    auto* h = harvester();
    // Taken once, because grip() follows the harvester and would shift the offsets as soon as it
    // moves.
    const Vec2 start = grip();
    down(0, start);
    step();
    struct Case {
        Vec2 offset;
        bool steps;
    };
    // The finger must be to the right of where it went down and less than 100 off vertically, so 0
    // and exactly 100 fail. The repeated 40 shows that a move to the same place steps again.
    const Case cases[] = {{{0, 0}, false},   {{-30, 0}, false}, {{1, 100}, false}, {{1, -100}, false},
                          {{1, 99}, true},   {{1, -99}, true},  {{40, 0}, true},   {{40, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        const float before = h->px(), y = h->py();
        move(0, start + c.offset);
        step();
        EXPECT_NEAR(h->px() - before, c.steps ? 3.2f : 0.0f, 1e-4f);
        EXPECT_EQ(h->py(), y);
    }
    up(0, start);
    step();
    EXPECT_EQ(h->_state, 2) << "idling after the release";
}

TEST_F(Harvest, ALockedHarvesterRefusesTouchesWithoutSoundOrGuideChange) {
    enter();
    ASSERT_TRUE(until(Stage::DriveIn, 20));
    auto* h = harvester();
    ASSERT_TRUE(h->_lock);
    eng::Mixer::get().clearHistory();
    const bool firstGuide = main()->_firstGuide;
    tap(grip());
    EXPECT_EQ(played("sfx23722002"), 0);
    EXPECT_EQ(main()->_firstGuide, firstGuide);
    // The four state methods set 1 to 4, so a remaining 0 means that the tap reached none of them.
    EXPECT_EQ(h->_state, 0);
}

TEST_F(Harvest, StatesPlayTheirClipsAndTheHarvestLoopEndReturnsToDriving) {
    toHarvest();
    auto* h = harvester();
    struct Case {
        void (farmlandharvest::Harvester::*op)();
        int state;
        const char* clip;
        bool particle, tyres;
    };
    using H = farmlandharvest::Harvester;
    // The order matters, as each call starts from the state before it: harvesting twice tests
    // re-entry, and breathing right after it tests that the particle is taken away and the tyres
    // are hidden.
    const Case cases[] = {{&H::harvesterStart, 3, "sgj_qd", false, true},  {&H::harvesterRice, 4, "sgj_sg", true, true},
                          {&H::harvesterRice, 4, "sgj_sg", true, true},    {&H::harvesterBreath, 2, "sgj_hx", false, false},
                          {&H::harvesterStandby, 1, "sgj_dj", false, false}, {&H::harvesterStart, 3, "sgj_qd", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        (h->*c.op)();
        EXPECT_EQ(h->_state, c.state);
        EXPECT_EQ(h->currentClip(), c.clip);
        EXPECT_EQ(eng::alive(h->_mparticle), c.particle);
        EXPECT_EQ(findAll("Particle", h).size(), 0u) << "particles are not named by class";
        EXPECT_EQ(h->_tyre1.lock()->isVisible(), c.tyres);
    }
    h->harvesterRice();
    h->harvesterRice();
    int particles = 0;
    for (auto& child : h->getChildren())
        if (child.get() == h->_mparticle.lock().get()) ++particles;
    EXPECT_EQ(particles, 1);
    // "sgj_sg" is 0.5 s long: one loop later the harvester drives on.
    advance(0.45f);
    EXPECT_EQ(h->_state, 4);
    advance(0.1f);
    EXPECT_EQ(h->_state, 3);
    EXPECT_FALSE(eng::alive(h->_mparticle));
}

TEST_F(Harvest, ACutPlantPlaysItsColumnsSoundAndLeavesStrawRaisedByRow) {
    toHarvest();
    // Columns five apart share a sound: column 7 gives (7 - 1) % 5 = 1, hence 23722004, the same
    // as column 2.
    for (int col = 1; col <= 10; ++col) EXPECT_EQ(farmlandharvest::Rice::brokenEffectOf(col), 23722003 + (col - 1) % 5);
    EXPECT_EQ(farmlandharvest::Rice::brokenEffectOf(7), 23722004);
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        auto* p = plant(row, 7);
        // All three rows use column 7 and so the same sound; without clearing, the counts would
        // run on from row to row.
        eng::Mixer::get().clearHistory();
        const size_t before = p->getChildren().size();
        p->brokenField(row);
        EXPECT_EQ(p->getLocalZOrder(), 10 * row - 1);
        advance(0.7f);
        EXPECT_EQ(played("sfx23722004"), 1);
        EXPECT_FALSE(p->_fields->isVisible());
        EXPECT_FLOAT_EQ(p->_rice->px(), -27.2f);
        const float raise = farmlandharvest::Rice::strawRaise(row);
        EXPECT_EQ(raise, row == 1 ? 0 : row == 2 ? 15 : 25);
        size_t straw = 0;
        for (auto& c : p->getChildren()) {
            // Straw is recognised here as a child at order 3 that is neither _rice nor _fields.
            if (c.get() == p->_rice.get() || c.get() == p->_fields.get() || c->getLocalZOrder() != 3) continue;
            ++straw;
            EXPECT_LE(std::abs(c->getPosition().x), 30);
            // The scatter of 30 is centred on the row's raise, so straw of row 3 lies between -5
            // and 55.
            EXPECT_GE(c->getPosition().y, raise - 30);
            EXPECT_LE(c->getPosition().y, raise + 30);
        }
        EXPECT_GE(straw, 1u);
        EXPECT_LE(straw, 5u);
        EXPECT_GT(p->getChildren().size(), before);
        // A second cut changes nothing.
        p->brokenField(row);
        advance(0.7f);
        EXPECT_EQ(played("sfx23722004"), 1);
    }
}

TEST_F(Harvest, ThePlantsSwayByTheirOwnClockAHundredTicksASecond) {
    toHarvest();
    auto* p = plant(2, 4);
    auto* q = plant(3, 9);
    const float t0 = p->_times;
    advance(1);
    EXPECT_NEAR(p->_times - t0, 4.0f, 1e-3f);
    ASSERT_TRUE(p->_program);
    EXPECT_FLOAT_EQ(p->_program->uniform("times")->value[0], p->_times);
    EXPECT_FLOAT_EQ(p->_program->uniform("bendFactor")->value[0], 0.1f);
    const float speed = p->_program->uniform("speed")->value[0], shak = p->_program->uniform("shakY")->value[0];
    EXPECT_TRUE(speed >= 0.8f - 1e-6f && speed <= 1.2f + 1e-6f);
    EXPECT_TRUE(shak == 2 || shak == 3);
    // Each plant needs a program of its own, since the uniforms hold that plant's clock, speed and
    // shakY.
    EXPECT_NE(p->_program, q->_program);
    // Drawn in: the clock stops; released: a new program from 0.
    p->absorb();
    const float held = p->_times;
    const auto old = p->_program;
    advance(0.5f);
    EXPECT_EQ(p->_times, held);
    p->backBreath();
    EXPECT_EQ(p->_times, 0);
    EXPECT_NE(p->_program, old);
    EXPECT_EQ(p->_rice->getShaderProgram(), p->_program);
    advance(0.5f);
    EXPECT_NEAR(p->_times, 2.0f, 1e-3f);
    // Cut: no tick any more; a removed plant neither.
    p->brokenField(2);
    const float cut = p->_times;
    advance(0.5f);
    EXPECT_EQ(p->_times, cut);
    EXPECT_FALSE(p->isSwaying());
    // The copied pointer keeps the plant alive after its removal, so its scheduler id can still be
    // read. An absent id falls back to 0, which must not be scheduled either.
    auto keep = main()->_rice[2][8];
    keep->removeFromParent(true);
    EXPECT_EQ(eng::Director::get().scheduler().isScheduled(keep->scUpdate.value_or(0)), false);
    advance(0.1f);
    // backBreath on a swaying or cut plant changes nothing.
    auto* r = plant(1, 5);
    const auto prog = r->_program;
    r->backBreath();
    EXPECT_EQ(r->_program, prog);
    p->backBreath();
    EXPECT_FALSE(p->isSwaying());
}

TEST_F(Harvest, TheDriveSoundLoopsWhileHeldPlaysOutOnReleaseAndStopsOffScreen) {
    toHarvest();
    auto& mixer = eng::Mixer::get();
    press(1);
    const dv::SoundHandle drive = main()->_handle;
    ASSERT_TRUE(mixer.isPlaying(drive));
    EXPECT_EQ(mixer.clipName(drive), "sfx23722002");
    // The loop jumps back by 6.99, so 8.5 s after the start the position is about 1.5.
    advance(8.5f);  // past 7.8: back to 0.81
    EXPECT_TRUE(mixer.isPlaying(drive));
    EXPECT_LT(mixer.position(drive), 7.8);
    EXPECT_GT(mixer.position(drive), 0.81);
    up(0, grip());
    step();
    // The jump back is a time callback; without it the sound runs past 7.8 to its natural end.
    EXPECT_FALSE(mixer.hasTimeCallback(drive));
    advance(8.5f);
    EXPECT_FALSE(mixer.isPlaying(drive)) << "it played out to its end";
    // The idle engine sound starts once for the three rows.
    for (int row = 1; row <= 3; ++row) {
        ASSERT_TRUE(until(Stage::Harvest, 5)) << row;
        driveRow();
        if (row < 3) {
            const dv::SoundHandle rowDrive = main()->_handle;
            ASSERT_TRUE(until(Stage::DriveIn, 3));
            EXPECT_FALSE(mixer.isPlaying(rowDrive)) << "stopped off screen";
        }
    }
    EXPECT_EQ(played("sfx23722001"), 1);
    EXPECT_TRUE(until(Stage::Dump, 3));
}

TEST_F(Harvest, TheSpotlightComesOnlyWithAFirstGuideBeforeAnyTouch) {
    for (bool touchFirst : {false, true}) {
        SCOPED_TRACE(touchFirst);
        restart();
        toHarvest();
        if (touchFirst) {
            tap(grip());
            EXPECT_FALSE(main()->_firstGuide);
        }
        // By 3.1 s without a touch the guide must be up. An earlier tap has cleared _firstGuide,
        // which leaves the hand but not the spotlight.
        advance(3.1f);
        auto& state = common::PMethod.of(main());
        EXPECT_EQ(eng::alive(state.focushole), !touchFirst);
        EXPECT_TRUE(eng::alive(state.hand));
        // A touch removes both.
        down(0, grip());
        step();
        EXPECT_FALSE(eng::alive(common::PMethod.of(main()).hand));
        EXPECT_FALSE(eng::alive(common::PMethod.of(main()).focushole));
        up(0, grip());
        step();
        // The release arms the guide again, but the touch has used up the first guide, so now the
        // hand comes alone in both passes.
        advance(3.1f);
        EXPECT_TRUE(eng::alive(common::PMethod.of(main()).hand));
        EXPECT_FALSE(eng::alive(common::PMethod.of(main()).focushole));
    }
}

// A finger held while its row ends drives nothing more: the next row's harvester waits for a
// new touch, and the guide armed at its arrival shows.
TEST_F(Harvest, AFingerHeldThroughARowChangeDoesNotDriveTheNextRow) {
    toHarvest();
    Vec2 at = grip();
    down(0, at);
    step();
    // Unlike driveRow(), this loop leaves the finger down when the row ends, which is the
    // situation under test.
    while (main()->stage() == Stage::Harvest) {
        at.x += 5;
        move(0, at);
        step();
    }
    ASSERT_EQ(main()->_index, 1);
    ASSERT_TRUE(until(Stage::Harvest, 5));
    ASSERT_EQ(main()->_index, 2);
    auto* h = harvester();
    const float x = h->px();
    eng::Mixer::get().clearHistory();
    // Thirty accepted moves would carry the harvester 96 to the right.
    for (int i = 0; i < 30; ++i) {
        at.x += 5;
        move(0, at);
        step();
    }
    EXPECT_EQ(h->px(), x);
    EXPECT_FALSE(plant(2, 1)->_beingAbsorb);
    up(0, at);
    step();
    EXPECT_EQ(h->_state, 2);
    advance(3.1f);
    EXPECT_TRUE(eng::alive(common::PMethod.of(main()).hand)) << "the guide of the arrival shows";
    EXPECT_EQ(played("sfx23722002"), 0);
    // A new touch drives.
    press(3);
    EXPECT_NEAR(h->px(), x + 9.6f, 1e-3f);
}

TEST_F(Harvest, WithIsSpreadTheFieldStaysUncutAndThePanStartsAfterAFifth) {
    enter({.isSpread = true});
    auto* m = main();
    // Index 3 is the last row, so the layer goes straight to the pan without any row being driven.
    EXPECT_EQ(m->_index, 3);
    EXPECT_EQ(m->stage(), Stage::Pan);
    const float start = m->getPosition().x;
    // The two steps of enter() already count towards the 0.2 s delay, so this ends right at its
    // edge and the next 0.1 s must show movement.
    advance(0.2f - 2.0f / 60);
    EXPECT_EQ(m->getPosition().x, start);
    advance(0.1f);
    EXPECT_LT(m->getPosition().x, start);
    advance(1.5f);
    EXPECT_FLOAT_EQ(m->getPosition().x, -m->_originNew);
    EXPECT_EQ(m->stage(), Stage::Dump);
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 10; ++col) EXPECT_FALSE(plant(row, col)->_beingBroken);
    EXPECT_EQ(played("v237141"), 0);
    EXPECT_EQ(played("sfx23722001"), 0);
    EXPECT_EQ(m->_carEffect, 0u);
}

TEST_F(Harvest, LeavingStopsTheAmbienceAndAHeldDriveLoop) {
    toHarvest();
    press(2);
    // Both handles are read now, because main() returns null once another scene runs. press()
    // sends no release, so the drive loop is still held when the scene is left.
    const dv::SoundHandle drive = main()->_handle, ambience = main()->_autumnEffect;
    auto& mixer = eng::Mixer::get();
    ASSERT_TRUE(mixer.isPlaying(drive));
    ASSERT_TRUE(mixer.isPlaying(ambience));
    dv::D::getRunningDvScene()->onKeypadBackHandler();
    advance(1.5f);
    EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
    EXPECT_FALSE(mixer.isPlaying(drive));
    EXPECT_FALSE(mixer.isPlaying(ambience));
}

// The back button pressed while the harvester drives in: the drive-in does not go on
// through the fade, so the drive sound 23722001 never starts, the harvester stays locked and
// no guide is armed; "select" hears nothing of the farm.
TEST_F(Harvest, BackDuringTheDriveInLeavesNoSoundInSelect) {
    host::game().startup();
    step();
    tap(center(findByName("farmlandharvest")));
    ASSERT_TRUE(until(Stage::DriveIn, 20));
    advance(0.5f);  // of the 0.8 s drive
    ASSERT_EQ(main()->stage(), Stage::DriveIn);
    auto* button = dynamic_cast<common::BaseButtonLayer*>(findByClass("Button"));
    ASSERT_TRUE(button);
    tap(center(button->_backButton.get()));
    ASSERT_TRUE(eng::Director::get().isTransitionRunning());
    // Taken once the transition runs, so it holds the place where the drive-in was halted, with a
    // little under 0.3 s of the drive left.
    const Vec2 stoppedAt = harvester()->getPosition();
    advance(0.45f);  // the drive would have ended 0.2 s ago; the fade (0.5 s) still runs
    ASSERT_TRUE(main()) << "the farm is still the running scene";
    // A drive-in that went on would by now have moved the stage to Harvest, unlocked the harvester
    // and started sound 23722001.
    EXPECT_EQ(main()->stage(), Stage::DriveIn);
    EXPECT_TRUE(harvester()->_lock);
    EXPECT_EQ(harvester()->getPosition(), stoppedAt) << "the leaving field is still, not moved on";
    advance(1);
    ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
    auto& mixer = eng::Mixer::get();
    EXPECT_EQ(played("sfx23722001"), 0);
    // Music is one track that belongs to no scene; every other sound was the farm's.
    for (eng::SoundHandle h : mixer.playing())
        if (h != mixer.music()) ADD_FAILURE() << mixer.clipName(h) << " plays on in select";
}

// The farm sets GLOBAL_TOUCH_LOCK as it leaves and nothing clears it; "select" takes taps all
// the same.
TEST_F(Harvest, SelectEnteredAfterTheBackButtonTakesATap) {
    host::game().startup();
    step();
    auto* button = findByName("farmlandharvest");
    ASSERT_TRUE(button);
    tap(center(button));
    advance(1);
    ASSERT_TRUE(main());
    auto* back = findByClass("Button");
    ASSERT_TRUE(back);
    auto* backSprite = dynamic_cast<common::BaseButtonLayer*>(back)->_backButton.get();
    tap(center(backSprite));
    advance(1.5f);
    ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
    EXPECT_TRUE(host::settings().GLOBAL_TOUCH_LOCK);
    // Entries from the first visit are removed, so lastEntry() can only come from the tap that
    // follows.
    host::game().clearEntries();
    tap(center(findByName("farmlandharvest")));
    ASSERT_TRUE(host::game().lastEntry());
    EXPECT_EQ(host::game().lastEntry()->name, "farmlandharvest");
}

}  // namespace

namespace {

using harvestkit::Stage;

// Failures here are read from the log: the tests count exact messages, so a missing resource that
// logged again on every frame or call would be caught.
class HarvestBadInput : public harvestkit::Fixture {};

// A missing armature or particle file is one log line; the harvester still takes its states.
TEST_F(HarvestBadInput, AMissingArmatureOrParticleFileIsOneLogLine) {
    toHarvest();
    clearLog();
    auto lost = std::make_shared<farmlandharvest::Harvester>(farmlandharvest::Harvester::Params{
        .file = "bone/farmlandharvest/none", .armatureName = "sj_sgj", .animName = "sgj_qd", .main = main()});
    lost->to(main(), 5).p(300, 300);
    step();
    EXPECT_EQ(countLog("armature file not found"), 1);
    lost->harvesterRice();
    lost->harvesterBreath();
    advance(0.6f);
    auto p = dv::P::newParticle("particle/farmlandharvest/none.plist", 0, 0);
    p->to(main(), 5);
    EXPECT_EQ(countLog("particle file not found"), 1);
    step();
}

// Without a GL context the mat's two textures each log once and the play goes on.
TEST_F(HarvestBadInput, WithoutGLTheStampsDrawNothingAndThePlayGoesOn) {
    enter({.isSpread = true});
    ASSERT_TRUE(until(Stage::Raking, 12));
    const Vec2 at = center(main()->spreading().rakeNode());
    drag(at, at + Vec2{200, 0}, 20);
    advance(0.5f);
    // The drag lasts 20 steps, yet the count stays at one line for each of the two textures rather
    // than growing with the stamps.
    EXPECT_EQ(countLog("render texture: no GL renderer"), 2);
    EXPECT_GT(main()->spreading().count(), 0);
}

}  // namespace
