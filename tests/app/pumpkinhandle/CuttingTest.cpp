/*
 * Plays the pumpkin's cutting with simulated strokes and checks what follows: the split count, the
 * pile, the plate and the entry into "pumpkincook". Most tests reach the cutting through
 * toCutting(), then step the clock by hand, so the waits are part of what is tested. Progress is
 * read from the main layer's stage and from the number of physics pieces, which falls to zero once
 * the pile has been built. Two tests leave by the back button, one between the last split and the
 * gathering, the other when the pumpkin's shape could not be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/gfx/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "framework/Scene.h"
#include "tests/app/pumpkinhandle/HandleKit.h"

namespace {

using eng::Vec2;
using pumpkinhandle::Stage;

class PumpkinCutting : public handlekit::Fixture {
protected:
    // Strokes until the cutting completes; the number of strokes that split something.
    int cutToTheEnd() {
        // Counts pieces gained, not strokes: a stroke that crosses two pieces adds 2. The cap of
        // 12 strokes and the break on a failed stroke keep a cutting that never completes from
        // looping forever.
        int splits = 0;
        for (int n = 0; n < 12 && main->stage() == Stage::Cutting; ++n) {
            const size_t before = pumpkinroad::Road::pieceCount();
            if (!road.strokeWidest()) break;
            splits += static_cast<int>(pumpkinroad::Road::pieceCount() - before);
            // This wait also follows the last split, so callers get control back 0.3 s into
            // whatever comes after the cutting.
            advance(0.3f);
        }
        return splits;
    }
    [[nodiscard]] int particles(const std::string& plist) const {
        int n = 0;
        for (auto* p : findAllOf<eng::ParticleSystem>(main)) n += p->getFile() == plist;
        return n;
    }
};

TEST_F(PumpkinCutting, FiveSplitsCompleteAlsoAfterTheSoupsCuttingWasLeftHalfWay) {
    for (bool soupFirst : {false, true}) {
        SCOPED_TRACE(soupFirst ? "after the soup's meat" : "fresh");
        if (soupFirst) {
            host::game().enterScene("warmsoupmake", {.quickIndex = 3});
            advance(1);
            auto* soup = dv::D::getRunningDvScene()->getMainLayer<warmsoupmake::Main>();
            ASSERT_TRUE(soup && soup->_world.lock());
            // One split of the meat, then the child leaves.
            const Vec2 c = center(pumpkinroad::Road::find([](eng::Node* n) { return n->getClassName() == "Cutmeat"; }));
            drag(c + Vec2{0, 150}, c - Vec2{0, 150}, 30);
            advance(0.3f);
            // The count begins at 1, so one split makes it 2. It lives outside both scenes, and
            // this leftover 2 is what the pumpkin's cutting must not inherit.
            ASSERT_EQ(common::CUTCOUNT, 2);
        }
        toCutting();
        EXPECT_EQ(common::CUTCOUNT, 1) << "the kit's own world starts the count afresh";
        EXPECT_EQ(findOf<pumpkinhandle::Cutfruit>()->opacity(), 0) << "only the physics pumpkin shows";
        int splits = 0;
        for (int n = 1; n <= 5; ++n) {
            // Asserted before each split, so that completing after four or fewer fails here; the
            // check after the loop catches a cutting that needs more than five.
            ASSERT_EQ(main->stage(), Stage::Cutting) << "before split " << n;
            const size_t before = pumpkinroad::Road::pieceCount();
            ASSERT_TRUE(road.strokeWidest());
            splits += static_cast<int>(pumpkinroad::Road::pieceCount() - before);
            advance(0.3f);
        }
        EXPECT_EQ(splits, 5);
        EXPECT_NE(main->stage(), Stage::Cutting);
        EXPECT_TRUE(road.live(main->_plate)) << "cutOver brings the plate";
        // Gives the second round a fresh fixture. In this order the last round ends set up, ready
        // for the TearDown that the test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(PumpkinCutting, AStrokeThroughTwoPiecesGivesTwoParticlesAndTwoSounds) {
    toCutting();
    ASSERT_TRUE(road.strokeWidest());
    advance(0.5f);
    ASSERT_EQ(pumpkinroad::Road::pieceCount(), 2u);
    // A horizontal stroke across both halves.
    auto world = main->_world.lock();
    float x0 = 1e9f, x1 = -1e9f, y = 0;
    for (b2Body* b = world->bodyList(); b; b = b->GetNext()) {
        // Bodies without a sprite are not pieces and would distort the stroke's ends and height.
        if (!eng::PhysicsWorld::spriteOf(b)) continue;
        const Vec2 p = eng::fromB2(b->GetWorldCenter()) * common::PTM_RATIO;
        // Halving each height gives the mean only because exactly two pieces were asserted above:
        // heights of 200 and 220 add up to 210.
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y += p.y / 2;
    }
    eng::Mixer::get().clearHistory();
    // Particle systems from the first split may still be alive, so the new ones are measured as a
    // difference.
    const int before = particles("particle/pumpkin/qienangua.plist");
    drag({x0 - 200, y}, {x1 + 200, y}, 40);
    step();
    EXPECT_EQ(pumpkinroad::Road::pieceCount(), 4u);
    EXPECT_EQ(played("sfx23723006"), 2);
    EXPECT_EQ(particles("particle/pumpkin/qienangua.plist") - before, 2);
}

TEST_F(PumpkinCutting, ThePileTakesEveryPieceAndALetGoWithoutAMoveStillGoesToThePlate) {
    toCutting();
    EXPECT_EQ(cutToTheEnd(), 5);
    // Must be read before the gathering, which removes the bodies. One pumpkin and five splits
    // make at least six pieces.
    const size_t pieces = pumpkinroad::Road::pieceCount();
    EXPECT_GE(pieces, 6u);
    // With the 0.3 s already spent in cutToTheEnd(), this passes the 0.5 s delay before the
    // gathering.
    advance(0.6f);
    ASSERT_EQ(main->stage(), Stage::Pile);
    auto* pile = findOf<pumpkinhandle::Pile>();
    ASSERT_TRUE(pile);
    EXPECT_EQ(pile->getChildren().size(), pieces);
    EXPECT_EQ(pumpkinroad::Road::pieceCount(), 0u) << "their bodies are gone";
    // The plate has come in, its five pieces hidden.
    auto* plate = road.live(main->_plate);
    ASSERT_TRUE(plate);
    EXPECT_NEAR(plate->getPosition().x, 150 + host::settings().X_OFFSET, 0.01f);
    ASSERT_EQ(main->_foodTab.size(), 5u);
    for (auto& b : main->_foodTab) EXPECT_FALSE(road.live(b)->isVisible());
    // A tap on the pile: it jumps to the plate all the same.
    tap(center(pile));
    tap(center(pile), 1);  // a second finger during the jump sends nothing twice
    advance(0.4f);
    ASSERT_EQ(main->stage(), Stage::PlateShow);
    EXPECT_FALSE(findOf<pumpkinhandle::Pile>()) << "the pile goes with its pieces";
    advance(0.5f);
    int shown = 0;
    for (auto* b : findAllOf<pumpkinhandle::Block>(plate)) shown += b->isVisible();
    EXPECT_EQ(shown, 5) << "exactly five pieces, whatever the cutting made";
    for (auto& b : main->_foodTab) EXPECT_LT(road.live(b)->getPosition().distance(road.live(b)->originPos), 0.01f);
}

TEST_F(PumpkinCutting, TheSteamingSceneIsEnteredAboutOnePointThreeSecondsAfterTheShow) {
    toCutting();
    cutToTheEnd();
    advance(0.6f);
    auto* pile = findOf<pumpkinhandle::Pile>();
    ASSERT_TRUE(pile);
    drag(center(pile), {300, 300}, 5);
    // Stepping frame by frame stops on the first frame of PlateShow, so the waits below are timed
    // from there.
    int frames = 0;
    for (; frames < 120 && main->stage() != Stage::PlateShow; ++frames) step();
    ASSERT_EQ(main->stage(), Stage::PlateShow);
    host::game().clearEntries();
    // No entry after 1.2 s and exactly one after 1.4 s bracket the change of scene.
    advance(1.2f);
    EXPECT_TRUE(host::game().entries().empty());
    advance(0.2f);
    ASSERT_EQ(host::game().entries().size(), 1u);
    EXPECT_EQ(host::game().lastEntry()->name, "pumpkincook");
    EXPECT_TRUE(host::game().lastEntry()->params.empty());
    EXPECT_EQ(host::game().lastEntry()->transition, "");
}

TEST_F(PumpkinCutting, LeavingRightAfterTheLastSplitGathersNothingAndBreaksNothing) {
    toCutting();
    cutToTheEnd();
    // About 0.3 s of the 0.5 s delay is already used up here, which leaves roughly 0.2 s for the
    // tap.
    ASSERT_EQ(main->stage(), Stage::Gathering);
    // The back button, within the 0.5 s before the pieces are gathered.
    auto* button = dv::D::getRunningDvScene()->getButtonLayer();
    ASSERT_TRUE(button);
    auto* back = findByClass("BackButton", button);
    ASSERT_TRUE(back);
    tap(center(back));
    // Runs well past the moment of gathering, so a timer that outlived the scene would have time
    // to fire.
    advance(1.5f);
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    EXPECT_TRUE(errors().empty());
}

TEST_F(PumpkinCutting, AShapeFileWithoutThePumpkinIsOneErrorAndTheBackButtonStillLeaves) {
    // A shape file of the same name, found first, without the body.
    const auto dir = storeDir() / "shapes";
    std::filesystem::create_directories(dir / "physics");
    // The file is well formed and holds a body under another name, so it is the lookup of
    // "pumpkin" that fails, not the reading.
    std::ofstream(dir / "physics" / "pumpkin.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>bodies</key><dict>"
           "<key>melon</key><dict><key>fixtures</key><array/></dict></dict></dict></plist>";
    auto& tc = eng::TextureCache::get();
    auto paths = tc.searchPaths();
    // Put in front of the existing paths so that this copy wins, and before toCutting(), during
    // which the shapes are looked up.
    paths.insert(paths.begin(), dir.string());
    tc.setSearchPaths(paths);
    expectErrors();
    toCutting();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].message.find("physics/pumpkin.plist"), std::string::npos) << errors()[0].message;
    EXPECT_NE(errors()[0].message.find("\"pumpkin\""), std::string::npos) << errors()[0].message;
    EXPECT_EQ(pumpkinroad::Road::pieceCount(), 0u);
    // Five idle seconds in a cutting with no pieces: an error repeated on each frame would raise
    // the count checked at the end.
    advance(5);
    auto* back = findByClass("BackButton", dv::D::getRunningDvScene()->getButtonLayer());
    ASSERT_TRUE(back);
    tap(center(back));
    advance(1);
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
