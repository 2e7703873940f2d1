/*
 * Plays the pot stage from the first pour to the hand-over to the "warmsoup" scene: the plate's
 * pours, the boiling loops, the water's tint, the soup pictures, the stove and the pot's jump.
 * Tests enter with start 5, and the last two enter again at earlier starts to follow the plate
 * that carries cut food away. Some steps are driven by a finger, others by calling the nodes
 * directly. Time passes only through step and advance, so many checks come in pairs, one just
 * before an action should end and one just after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/node/Stove.h"
#include "engine/audio/Mixer.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/Native.h"
#include "tests/app/warmsoupmake/PotKit.h"

namespace {

using eng::Vec2;
using warmsoupmake::Plate;

// NV is cleared before entering, so whatever the entry and the test record there is kept for the
// checks.
class PotStage : public soupkit::PotFixture {
protected:
    void SetUp() override {
        soupkit::PotFixture::SetUp();
        dv::NV::clear();
        enter(5);
    }
    // The pointers are borrowed from the plate's table, so fetch them again after anything that
    // reloads the plate.
    [[nodiscard]] std::vector<eng::Sprite*> piecesOn(const Plate* plate) const {
        std::vector<eng::Sprite*> out;
        for (auto& b : plate->_foodTab) out.push_back(b.node.get());
        return out;
    }
};

TEST_F(PotStage, TheSoupPlateBringsTheFourFoodsInTurnAndPoursEachIntoThePot) {
    auto* plate = soupPlate();
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->p(), (Vec2{264, 122}));
    EXPECT_FALSE(plate->_shadow->isVisible());
    // Each pour widens the water by 0.0125 and lifts it by 5: the third food gives scale 1 + 3 *
    // 0.0125 = 1.0375 and a rise of 15.
    struct Pour {
        int id;
        const char* name;
        int pieces;
        float waterScale;
    } pours[] = {{1, "leaf", 5, 1.0125f}, {2, "corn", 26, 1.025f}, {3, "meat", 5, 1.0375f}, {4, "potato", 4, 1.05f}};
    const float water0 = pot()->_water->py();
    int inPot = 0;
    for (const auto& p : pours) {
        SCOPED_TRACE(p.name);
        // The plate loads the next food by itself after a pour; the test never sets the id.
        ASSERT_EQ(plate->_id, p.id);
        ASSERT_EQ(plate->_foodTab.size(), static_cast<size_t>(p.pieces));
        pourSoupPlate();
        EXPECT_TRUE(plate->_lock);
        // Covers the pour and the plate's way back. A shorter wait would leave the plate locked,
        // and the next pourSoupPlate would fail on its lock check.
        advance(2.2f);
        inPot += p.pieces;
        EXPECT_EQ(floating(p.name), p.pieces);
        // The pot's list grows over all foods while floating() counts one food by its picture
        // path: after the corn that is 31 against 26.
        EXPECT_EQ(static_cast<int>(pot()->_foods.size()), inPot);
        EXPECT_FLOAT_EQ(pot()->_water->scale(), p.waterScale);
        EXPECT_NEAR(pot()->_water->py() - water0, 5.0f * static_cast<float>(p.id), 0.01f);
    }
    EXPECT_EQ(inPot, 40);
    // The pieces float in front of each other by height, under the rim.
    for (auto& w : pot()->_foods) {
        // The pot holds its pieces weakly, so the lock also proves that the piece still exists.
        auto piece = w.lock();
        ASSERT_TRUE(piece);
        EXPECT_GE(piece->z(), 30);
        EXPECT_LE(piece->z(), 39);
        EXPECT_EQ(piece->getParent(), main->_viewNode.get());
    }
    // The rim's order of 50 keeps it in front of the pieces, which end at 39.
    EXPECT_EQ(live(main->up())->getLocalZOrder(), 50);
    // After the fourth the plate stays out, and the flavour menu and second boil come.
    EXPECT_EQ(plate->p(), main->_soupPlatePos);
    EXPECT_EQ(main->curFoods(), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(ui());
    EXPECT_TRUE(ui()->_isFlavour);
    EXPECT_TRUE(eng::Mixer::get().isPlaying(pot()->_handle2));
    EXPECT_TRUE(dv::NV::isAdShown());
}

TEST_F(PotStage, ThePourStartsAsThePlateCrossesThePourLineAndTheLiftDoesNothing) {
    auto* plate = soupPlate();
    const Vec2 from = center(plate);
    down(0, from);
    step();
    EXPECT_FLOAT_EQ(plate->scale(), 1.1f);
    // The plate starts at x 264 and follows the finger's offset. 264 - 80 = 184 is still right of
    // the pour line, 264 - 91 = 173 is past it.
    move(0, from + Vec2{-80, 0});  // x 184: not yet
    step();
    EXPECT_FALSE(plate->_lock);
    move(0, from + Vec2{-91, 0});  // x 173
    step();
    EXPECT_TRUE(plate->_lock);
    move(0, from + Vec2{-300, 100});  // the touch has ended: the plate does not follow
    step();
    up(0, from + Vec2{-300, 100});
    step();
    // Had the plate followed the last move, it would be at 264 - 300 = -36.
    EXPECT_GT(plate->px(), 170);
    // From (173, 122) to (180, 111) is about 13 units, which takes 0.013 s and so fits into two
    // frames.
    advance(2 * kit::kFrame);  // d / 1000 s
    EXPECT_EQ(plate->p(), (Vec2{180, 111}));
    advance(2.2f);
    EXPECT_EQ(floating("leaf"), 5);
    EXPECT_EQ(plate->_id, 2);
}

TEST_F(PotStage, APlateLetGoRightOfThePourLineGoesBackAndPulsesAgain) {
    auto* plate = soupPlate();
    const Vec2 from = center(plate);
    // Ends at x 204, short of the pour line, so the lift sends the plate home instead of pouring.
    drag(from, from + Vec2{-60, -40}, 4);
    // Locked for the way back too; the lock goes off once the plate is at its place again.
    EXPECT_TRUE(plate->_lock);
    advance(0.12f);
    EXPECT_EQ(plate->p(), (Vec2{264, 122}));
    EXPECT_FLOAT_EQ(plate->scale(), 1.0f);
    EXPECT_FALSE(plate->_lock);
    EXPECT_TRUE(common::PMethod.of(plate)._guideAction.has_value());
    EXPECT_TRUE(pot()->_foods.empty());
    EXPECT_EQ(plate->_foodTab.size(), 5u);
}

TEST_F(PotStage, ThePiecesOfEachFoodLieOnThePlateByTheirTable) {
    // Pictures and scales are compared only as far as their lists go, so the later pieces of a
    // food are checked by count and rotation alone.
    struct Row {
        int id;
        size_t count;
        std::vector<std::string> pictures;  // of the first pieces
        std::vector<float> scales;
        float rotation;
    } rows[] = {
        {1, 5, {"leaf/leaf1", "leaf/leaf2", "leaf/leaf3"}, {0.65f, 0.65f}, 90},
        {2, 26, {"corn/corn1", "corn/corn2", "corn/corn1"}, {0.9f, 0.9f}, -90},
        {3, 5, {"meat/meat1", "meat/meat1", "meat/meat1"}, {0.9f, 0.8f, 0.8f, 0.8f, 0.85f}, 0},
        {4, 4, {"potato/potato1", "potato/potato2", "potato/potato1"}, {0.75f, 0.75f}, 0},
    };
    auto* plate = soupPlate();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        // Setting the id and reloading by hand shows each food without pouring the ones before it.
        plate->_id = r.id;
        plate->loadBlockInPlate();
        plate->loadBlockInPlate();  // replaces, never adds
        auto pieces = piecesOn(plate);
        ASSERT_EQ(pieces.size(), r.count);
        size_t onPlate = 0;
        // Counts the sprites that really hang on the plate, leaving out its shadow. Pieces left
        // over from the first load would show here as 10 instead of 5 even if the table held only
        // the new ones.
        for (auto& c : plate->getChildren()) onPlate += dynamic_cast<eng::Sprite*>(c.get()) && c.get() != plate->_shadow.get();
        EXPECT_EQ(onPlate, r.count);
        for (size_t i = 0; i < r.pictures.size(); ++i)
            EXPECT_EQ(pieces[i]->getFile(), "warmsoupmake/" + r.pictures[i] + ".png");
        for (size_t i = 0; i < r.scales.size(); ++i) EXPECT_FLOAT_EQ(pieces[i]->getScale(), r.scales[i]);
        for (auto& b : plate->_foodTab) {
            EXPECT_FLOAT_EQ(b._rotateNum, r.rotation);
            // Corn is checked against the area its pieces must lie in, not against exact places.
            if (r.id == 2) {
                EXPECT_GE(b.node->getPosition().x, 60);
                EXPECT_LE(b.node->getPosition().x, 180);
                EXPECT_GE(b.node->getPosition().y, 40);
                EXPECT_LE(b.node->getPosition().y, 130);
            }
        }
    }
}

TEST_F(PotStage, TheBoilLoopsRepeatTheirMiddleAndStopWithTheBoiling) {
    auto& mixer = eng::Mixer::get();
    auto* p = pot();
    // Kept as a copy, because boiling() stores a new handle in the pot further down.
    const dv::SoundHandle first = p->_handle;
    ASSERT_TRUE(mixer.isPlaying(first));
    EXPECT_EQ(mixer.clipName(first), "sfx23728020");
    p->boilingEffect2();
    const dv::SoundHandle second = p->_handle2;
    EXPECT_EQ(mixer.clipName(second), "sfx23728025");
    // Advancing by the rest brings the loop to 7.7 s wherever it stands now: from 1.2 s that is
    // 6.5 s more.
    advance(7.7f - static_cast<float>(mixer.position(first)));
    EXPECT_GT(mixer.position(first), 7.5);
    advance(0.2f);  // past 7.8 s: back to 0.81 s
    // 7.9 s is 0.1 s past the jump, so the loop should stand near 0.91 s.
    EXPECT_LT(mixer.position(first), 1.1);
    // The second loop started later than the first, so its rest is measured from its own position.
    advance(7.7f - static_cast<float>(mixer.position(second)));
    EXPECT_GT(mixer.position(second), 7.5);
    advance(0.2f);
    EXPECT_LT(mixer.position(second), 1.1);
    // One turn from 0.81 s to 7.8 s takes about 7 s, so 12 s force another jump back and show that
    // the loop does not repeat just once.
    advance(12);
    EXPECT_TRUE(mixer.isPlaying(first));
    for (auto& b : p->_bubbles) EXPECT_TRUE(b->isVisible());

    p->stopBoiling();
    EXPECT_FALSE(mixer.isPlaying(first));
    EXPECT_FALSE(mixer.isPlaying(second));
    EXPECT_FALSE(p->_isBoiling);
    for (auto& b : p->_bubbles) {
        EXPECT_FALSE(b->isVisible());
        // Hiding the bubbles is not enough; their actions must have ended as well.
        EXPECT_EQ(b->numberOfRunningActions(), 0u);
    }
    EXPECT_TRUE(eng::alive(p->_heatParticle));  // the particle systems go on
    p->stopBoiling();  // not boiling: nothing
    p->stopBoilingEffect2();
    // Boiling again restarts the first loop from its start.
    p->boiling();
    EXPECT_TRUE(mixer.isPlaying(p->_handle));
    // A new sound and not the stopped one taken up again, so code that kept the old handle no
    // longer controls the loop.
    EXPECT_NE(p->_handle, first);
    EXPECT_LT(mixer.position(p->_handle), 0.05);
}

TEST_F(PotStage, OnlyFlavoursTwoAndFiveTintTheWater) {
    struct Row {
        int flavour;
        eng::Color3B colour;
    } rows[] = {{1, {255, 255, 255}}, {2, {244, 164, 96}}, {3, {255, 255, 255}}, {4, {255, 255, 255}}, {5, {255, 0, 0}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.flavour);
        // Back to white for each row, or flavour 3 would begin with the tint left by flavour 2.
        pot()->_water->setColor({255, 255, 255});
        pot()->waterColor(r.flavour);
        advance(0.5f);
        // The tint takes between 0.5 s and 1.05 s. The other flavours leave the water white, which
        // already equals their expected colour, so halfway there is nothing to tell apart.
        if (r.flavour == 2 || r.flavour == 5) {
            EXPECT_NE(pot()->_water->getColor(), r.colour);  // still on its way
        }
        advance(0.55f);
        EXPECT_EQ(pot()->_water->getColor(), r.colour);
    }
}

TEST_F(PotStage, ASparkleOrASoupStageAskedForWhileOneRunsIsIgnored) {
    auto* p = pot();
    p->playParticle();
    // Holding the sparkle keeps the object in memory after it is destroyed, so it can still be
    // asked about, and a later sparkle cannot get the same address.
    auto first = p->_particle.lock();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getFile(), "particle/saltbling.plist");
    p->playParticle();
    EXPECT_EQ(p->_particle.lock(), first);
    advance(1.05f);
    EXPECT_TRUE(first->isDestroyed());
    p->playParticle();
    EXPECT_NE(p->_particle.lock(), first);

    // No soup yet: nothing to animate.
    p->changeSoup(1);
    EXPECT_FALSE(p->_roundAct.isRunning());
    p->cleanFood();
    p->loadSoupFood();
    ASSERT_TRUE(p->_soupNode);
    EXPECT_EQ(p->_soupNode->getFile(), "warmsoupmake/soupchange/stage1/frame_1.png");
    EXPECT_TRUE(p->_soupNode->getShaderProgram());
    p->loadSoupFood();  // once only
    EXPECT_EQ(p->_soupBox->getChildren().size(), 1u);
    // During this second the water fades out and leaves the soup pictures in its place.
    advance(1.05f);
    EXPECT_EQ(p->_water->getOpacity(), 0);
    EXPECT_EQ(p->_soupBox->getOpacity(), 255);

    p->changeSoup(2);
    advance(0.5f);
    // A copy of the path, to compare with after the second request.
    const std::string mid = p->_soupNode->getFile();
    // The argument is not the number in the folder name: changeSoup(2) shows the pictures of
    // stage3.
    EXPECT_EQ(mid.find("warmsoupmake/soupchange/stage3/frame_"), 0u);
    p->changeSoup(3);  // runs already: not restarted
    EXPECT_EQ(p->_soupNode->getFile(), mid);
    // 1.25 s after its start the run is over and rests on its sixth picture.
    advance(0.75f);
    EXPECT_FALSE(p->_roundAct.isRunning());
    EXPECT_EQ(p->_soupNode->getFile(), "warmsoupmake/soupchange/stage3/frame_6.png");

    p->changeSoup(1);
    advance(0.3f);
    // Stage 4 is the exception to the rule above: it takes over even while another stage is
    // running.
    p->changeSoup(4);  // replaces the stage run with the endless finish
    EXPECT_TRUE(p->_isBoiling);
    advance(5);
    EXPECT_TRUE(p->_roundAct.isRunning());
    EXPECT_EQ(p->_soupNode->getFile().find("warmsoupmake/soupchange/finish/frame_"), 0u);
}

TEST_F(PotStage, TheStoveIsLitAndGoingOutEndsInTheFinishedSoup) {
    auto* stove = live(main->_stove);
    ASSERT_TRUE(stove);
    EXPECT_TRUE(stove->_fireOn);
    EXPECT_EQ(stove->_button->getFile(), "warmsoupmake/button/04.png");
    EXPECT_EQ(stove->_light->getFile(), "warmsoupmake/light_on.png");
    // Held so that the flame can still be asked whether it is destroyed after it has gone out.
    auto fire = stove->_fire.lock();
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->getParent(), main->_viewNode.get());
    EXPECT_EQ(fire->p(), (Vec2{-53.7f, -208}));
    EXPECT_EQ(fire->z(), 60);
    EXPECT_FLOAT_EQ(fire->scale(), 1);
    auto& mixer = eng::Mixer::get();
    ASSERT_TRUE(mixer.hasTimeCallback(main->_handle));

    stove->removeFire();
    // The boiling, the time callback and the lamp stop within the call itself; the flame and the
    // switch take time.
    EXPECT_FALSE(pot()->_isBoiling);
    EXPECT_FALSE(mixer.hasTimeCallback(main->_handle));
    EXPECT_EQ(stove->_light->getFile(), "warmsoupmake/light_off.png");
    advance(0.1f);
    // _fireOn follows the flame and not the request: still true at 0.1 s, false by 0.25 s, when
    // the flame is gone.
    EXPECT_TRUE(stove->_fireOn);
    advance(0.15f);
    EXPECT_TRUE(fire->isDestroyed());
    EXPECT_FALSE(stove->_fireOn);
    EXPECT_EQ(stove->_button->getFile(), "warmsoupmake/button/02.png");
    EXPECT_TRUE(live(main->_finishParticle));  // soupFinish ran
    advance(0.2f);
    // The switch turns back in two steps, through picture 02 to 01.
    EXPECT_EQ(stove->_button->getFile(), "warmsoupmake/button/01.png");
    stove->removeFire();  // no flame: only the switch
    EXPECT_FALSE(stove->_fireOn);
}

TEST_F(PotStage, InTheMiddleThePotJumpsAndTheSceneHandsOverToTheServing) {
    main->soupFinish();
    // Times from soupFinish: the false rim has replaced the real one by 1.0 s, the pot is in the
    // middle at 1.5 s, in the air at 1.65 s and landed, squashed to 0.9, at 1.8 s.
    advance(1.0f);
    auto* p = pot();
    EXPECT_TRUE(p->_falseUp->isVisible());
    EXPECT_FALSE(live(main->up())->isVisible());
    advance(0.5f);
    EXPECT_LT(p->p().distance({-51.9f, -39.2f}), 0.01f);
    EXPECT_EQ(heardCount("sfx23720002"), 1);
    advance(0.15f);
    EXPECT_GT(p->py(), 60);  // in the air
    advance(0.15f);
    EXPECT_EQ(p->p(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(p->getScaleY(), 0.9f);
    ASSERT_TRUE(live(main->_mask));
    EXPECT_EQ(heardCount("v237201"), 1);
    // Counted from here, because entering the scene may have left entries of its own.
    const auto before = host::game().entries().size();
    // The hand-over waits for the voice: no new entry after 4.3 s, exactly one after 4.6 s.
    advance(4.3f);  // v237201 lasts 4.5 s
    EXPECT_EQ(host::game().entries().size(), before);
    advance(0.3f);
    ASSERT_EQ(host::game().entries().size(), before + 1);
    const auto& entry = *host::game().lastEntry();
    EXPECT_EQ(entry.name, "warmsoup");
    EXPECT_EQ(entry.params, (dv::Params{.isSoupFinish = true}));
    EXPECT_EQ(entry.transition, "");
}

TEST_F(PotStage, TheFoodPlateOfACutFoodTakesItsPiecesAndLeavesForTheNextMenu) {
    struct Row {
        int id;
        size_t pieces;
    } rows[] = {{3, 5}, {4, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        enter(r.id == 3 ? 3 : 1, 0.2f);
        // Sets the foods still to be made, which the next menu offers once the plate has left. It
        // has to be in place before the plate goes.
        main->setCurFoodsForTest({2});
        main->loadPlate();
        // A strong reference, so that the plate can be asked about after it has left the scene.
        auto plate = main->_plate.lock();
        ASSERT_TRUE(plate);
        advance(0.6f);
        ASSERT_EQ(plate->p(), (Vec2{-342, -87}));
        plate->_id = r.id;
        watchSounds();
        plate->showBlock();
        ASSERT_EQ(plate->_foodTab.size(), r.pieces);
        // A copy of the table's entry, so the piece stays reachable once the plate is gone.
        auto first = plate->_foodTab.front();
        // The pieces begin 50 above their places, so the resting place has to be worked out before
        // time passes.
        const Vec2 place = first.node->p() - Vec2{0, 50};
        advance(0.22f);
        EXPECT_EQ(first.node->p(), place);
        EXPECT_GE(heardCount("sfx23728004"), 1);
        EXPECT_TRUE(live(main->_particle));  // the put sparkle
        // 0.22 + 0.55 = 0.77 s, just short of the 0.8 s; the next 0.1 s takes it past, and the
        // plate is on its way out.
        advance(0.55f);
        EXPECT_EQ(plate->p(), (Vec2{-342, -87}));  // leaves 0.8 s after the pieces began to fall
        advance(0.1f);
        EXPECT_LT(plate->px(), -342);
        advance(0.5f);
        EXPECT_TRUE(plate->isDestroyed());
        EXPECT_FALSE(main->_plate.lock());
        ASSERT_TRUE(ui());
        EXPECT_EQ(*ui()->_pendingFood, (std::vector<int>{2}));
        EXPECT_TRUE(first.node->isDestroyed());
    }
}

TEST_F(PotStage, TheLastFoodPlateBeginsThePotStage) {
    enter(1, 0.2f);
    // With no food left there is no further menu, so the leaving plate leads to the pot and the
    // soup plate instead.
    main->setCurFoodsForTest({});
    main->loadPlate();
    auto plate = main->_plate.lock();
    advance(0.6f);
    plate->_id = 3;
    plate->showBlock();
    // Covers the 0.8 s the plate waits after showBlock and its way out.
    advance(1.5f);
    EXPECT_TRUE(plate->isDestroyed());
    EXPECT_EQ(main->stage(), warmsoupmake::Stage::Pot);
    EXPECT_TRUE(pot());
    EXPECT_TRUE(soupPlate());
}

}  // namespace
