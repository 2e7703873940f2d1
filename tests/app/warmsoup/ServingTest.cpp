/*
 * Checks the scene as a whole: which layers each set of parameters builds, where the back key
 * leads, and how the intro runs until it enters "warmsoupmake". In the intro the cartoon layer
 * talks and shows a bubble, then the side heroine walks in, the front one takes her place, talks
 * and closes. Time moves only through step() and advance(), so many checks come in pairs, one just
 * before a moment and one just after it. Tests that enter the scene twice reset the director in
 * between.
 */
#include <gtest/gtest.h>

#include "tests/app/warmsoup/ServingKit.h"

namespace {

using servingkit::Serving;
using servingkit::kW2;
using eng::Vec2;
using warmsoup::Main;

// ---- the scene and its layers -------------------------------------------------------------

struct LayerRow {
    dv::Params params;
    // Compared as a vector, so the order of the names counts too.
    std::vector<std::string> names;
    bool intro;    // the intro layer is built
    bool serving;  // the seated heroine waits for her soup
    bool ladle;    // the ladling comes (not the direct start at the feeding)
};

// The finished soup alone decides between intro and serving: with only isEatSoup set, the intro
// still plays. isEatSoup matters once the soup is finished, where it replaces the ladling with the
// feeding.
TEST_F(Serving, TheLayersFollowTheParameters) {
    const std::vector<LayerRow> rows{
        {{}, {"main", "cartoon", "button"}, true, false, false},
        {{.isSoupFinish = false}, {"main", "cartoon", "button"}, true, false, false},
        {{.isEatSoup = true}, {"main", "cartoon", "button"}, true, false, false},
        {{.isSoupFinish = true}, {"main", "button"}, false, true, true},
        {{.isSoupFinish = true, .isEatSoup = true}, {"main", "button"}, false, true, false},
    };
    for (const auto& row : rows) {
        eng::Director::reset();
        // The calls must start empty for each row, or the check for a leading "removeAd" would
        // read the first row's call again.
        dv::NV::clear();
        enter(row.params);
        auto* s = dynamic_cast<warmsoup::Warmsoup*>(scene());
        ASSERT_TRUE(s) << row.params;
        EXPECT_EQ(s->getLayerNames(), row.names) << row.params;
        EXPECT_EQ(s->getModularName(), "Warmsoup");
        EXPECT_EQ(s->_id, 10);
        EXPECT_EQ(s->_season, "winter");
        EXPECT_TRUE(main()) << row.params;
        EXPECT_EQ(scene()->getCartoonLayer<warmsoup::Cartoon>() != nullptr, row.intro) << row.params;
        EXPECT_TRUE(scene()->getButtonLayer<warmsoup::Button>()) << row.params;
        EXPECT_EQ(main()->_sitPobo != nullptr, row.serving) << row.params;
        advance(1.5f);
        EXPECT_EQ(main()->_spoon != nullptr, row.ladle) << row.params;
        // While there is a ladling to do, the small spoon must not exist yet; it comes at this
        // point only in the direct start.
        EXPECT_EQ(main()->_spoonMini != nullptr, row.serving && !row.ladle) << row.params;
        EXPECT_EQ(main()->_season, "winter");
        EXPECT_TRUE(eng::alive(main()->_windowParticle));
        EXPECT_EQ(dv::NV::calls().front(), "removeAd") << row.params;
    }
}

TEST_F(Serving, TheBackKeyLeavesThroughTheButtonLayerAndDoesNothingWithoutOne) {
    enter();
    eng::Director::get().backKey();
    step();
    // One entry for "warmsoup" itself and one for "select".
    ASSERT_EQ(host::game().entries().size(), 2u);
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    EXPECT_EQ(host::game().lastEntry()->transition, "fade");

    eng::Director::reset();
    host::game().clearEntries();
    // Registers the scene again without its button layer and keeps the previous entry. That entry
    // has to go back at the end, or later tests in this process would get a scene without buttons.
    // Only EXPECTs stand in between, since a failing ASSERT would return before the restore.
    auto old = dv::registerScene("warmsoup", dv::sceneEntry<warmsoup::Warmsoup, Main, warmsoup::Cartoon>());
    enter();
    EXPECT_FALSE(scene()->getButtonLayer());
    eng::Director::get().backKey();
    advance(0.2f);
    // The entries were cleared before enter(), so the one counted is "warmsoup" and the back key
    // added none.
    EXPECT_EQ(host::game().entries().size(), 1u);
    dv::restoreScene("warmsoup", std::move(old));
}

// ---- the intro ----------------------------------------------------------------------------

TEST_F(Serving, ThreeTalksPlayEachClipOnceAndTheFourthStartsAFreshBag) {
    enter();
    auto* cartoon = scene()->getCartoonLayer<warmsoup::Cartoon>();
    ASSERT_TRUE(cartoon);
    advance(0.1f);
    const std::set<std::string> all{"bcpobo_putongsh3_2_1", "bcpobo_putongsh3_2_2", "bcpobo_putongsh3_2_3"};
    std::set<std::vector<std::string>> orders;
    // Groups of three match the bags only if the talks drawn before this loop are none or a
    // multiple of three. No time passes inside it, so the scene cannot slip in a talk of its own.
    for (int bag = 0; bag < 8; ++bag) {
        std::vector<std::string> three;
        for (int i = 0; i < 3; ++i) {
            cartoon->speaking();
            three.push_back(cartoon->_panda->currentClip());
        }
        EXPECT_EQ(std::set<std::string>(three.begin(), three.end()), all);
        orders.insert(three);
    }
    // Three clips have six orders. If the shuffles are even and independent, eight equal ones turn
    // up by chance once in 6^7 = 279,936 runs.
    EXPECT_GT(orders.size(), 1u);  // shuffled, not one fixed order
}

TEST_F(Serving, TheBubbleComesOnceAndItsFoodsTurnIntoAPotInASmoke) {
    enter();
    auto* cartoon = scene()->getCartoonLayer<warmsoup::Cartoon>();
    cartoon->removeImageFrame();  // no bubble yet: nothing happens
    advance(0.6f);
    ASSERT_TRUE(cartoon->_frame);
    auto frame = cartoon->_frame;
    // A second call must keep the same bubble, hence the comparison of the pointer and the count
    // of nodes.
    cartoon->loadImageFrame();
    EXPECT_EQ(cartoon->_frame, frame);
    EXPECT_EQ(findAll("Frame").size(), 1u);
    EXPECT_FLOAT_EQ(frame->anchor().y, 0.43f);
    EXPECT_EQ(frame->z(), 5);
    EXPECT_TRUE(frame->_board->isVisible());
    EXPECT_FALSE(frame->_pot);
    // Shown after 0.1 s and a quarter of a second of growth, then 1 s, then 0.4 s of smoke.
    advance(1.6f);
    // The waits add up to 0.1 + 0.25 + 1 + 0.4 = 1.75 s, so this check and the one 0.2 s later
    // fall on either side of the pot's arrival.
    EXPECT_FLOAT_EQ(frame->scale(), 1);
    EXPECT_FALSE(frame->_pot);
    advance(0.2f);
    ASSERT_TRUE(frame->_pot);
    EXPECT_FALSE(frame->_board->isVisible());
    EXPECT_EQ(played({"23709002"}).size(), 1u);
    EXPECT_FLOAT_EQ(frame->_pot->scale(), 0.7f);
    EXPECT_EQ(frame->_pot->z(), 5);
    EXPECT_EQ(frame->_up->z(), 7);
    EXPECT_TRUE(frame->_pot->_soup);
    // The smoke runs its ten pictures and goes.
    auto smokes = [&] {
        int n = 0;
        // The smoke's file changes with each picture, so the match is on the part of the path they
        // share; each matching sprite adds one.
        for (auto* s : findAllOf<eng::Sprite>(frame.get())) n += s->getFile().find("/smoke/smoke_") != std::string::npos;
        return n;
    };
    EXPECT_EQ(smokes(), 1);
    advance(1.1f);
    EXPECT_EQ(smokes(), 0);
}

TEST_F(Serving, TheHeroinesComeInAndTheIntroHandsOverToTheMakingScene) {
    enter();
    warmsoup::SidePanda* side = nullptr;
    // Waits for the walk-in instead of assuming its time; after 900 steps without it the ASSERT
    // below ends the test.
    for (int i = 0; i < 900 && !side; ++i) {
        step();
        side = main()->_sidePobo.get();
    }
    ASSERT_TRUE(side);
    auto* front = main()->_frontPobo.get();
    ASSERT_TRUE(front);
    EXPECT_FALSE(front->isVisible());
    EXPECT_EQ(side->currentClip(), "spb_zou");
    EXPECT_FLOAT_EQ(side->scale(), 1.2f);
    EXPECT_EQ(side->getPosition(), (Vec2{-kW2 - 337.4f, -308.6f}));
    EXPECT_FALSE(side->getBone("spb_zs_d0").isShown());
    EXPECT_FALSE(side->getBone("spb_ys_st").isShown());
    EXPECT_TRUE(side->getBone("spb_zs_d").isShown());  // dressed for winter
    EXPECT_FALSE(front->getBone("fpb1_wq").isShown());
    // The side heroine is destroyed during the loop below, which leaves the raw pointer dangling.
    // From here on she may only be asked for through this weak reference.
    std::weak_ptr<eng::Node> sideRef = main()->_sidePobo;

    const std::vector<std::string> steps{"sfx23728035", "sfx23728036", "sfx23728037"};
    std::vector<int> stepFrames;
    // -1 means not shown yet; the frame is stored once, and afterwards neither branch runs.
    int shownAt = -1;
    for (int f = 1; f <= 100; ++f) {
        size_t before = played(steps).size();
        step();
        // A longer history after the step means that a footstep began in exactly this frame.
        if (played(steps).size() > before) stepFrames.push_back(f);
        if (shownAt < 0 && front->isVisible()) {
            shownAt = f;
            // Exactly when the side heroine goes.
            EXPECT_FALSE(eng::alive(sideRef));
            EXPECT_EQ(front->currentClip(), "fpb_jjhz1");
        } else if (shownAt < 0) {
            EXPECT_TRUE(eng::alive(sideRef)) << f;
        }
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{30, 60, 90}));
    // The same frame as the third footstep: the front heroine appears just as the walk ends, with
    // no gap and no overlap.
    EXPECT_EQ(shownAt, 90);
    EXPECT_EQ(played({"sfx23730038"}).size(), 1u);

    // She talks on (fpb_jjhz2) until the 3 s mark, then closes; only that end hands over.
    advance(1.5f - 10 * kit::kFrame);
    EXPECT_EQ(front->currentClip(), "fpb_jjhz2");
    EXPECT_EQ(host::game().lastEntry()->name, "warmsoup");
    advance(1.5f + kit::kFrame);  // delays run on the frame clock, within a frame
    EXPECT_EQ(front->currentClip(), "fpb_jjhz3");
    advance(1.4f);
    // Still here 1.4 s into the closing clip and gone 0.2 s later, so the end of the clip is what
    // hands over, not its start.
    EXPECT_EQ(host::game().lastEntry()->name, "warmsoup");
    advance(0.2f);
    ASSERT_EQ(host::game().entries().size(), 2u);
    const auto& e = host::game().entries().back();
    EXPECT_EQ(e.name, "warmsoupmake");
    EXPECT_TRUE(e.params.empty());
    EXPECT_EQ(e.transition, "fade");
    EXPECT_EQ(e.seconds, 0.5f);
    EXPECT_EQ(e.colour, (eng::Color3B{255, 255, 255}));
}

TEST_F(Serving, TheClosingTalkComesThreeSecondsAfterTheStartWhateverPlays) {
    enter();
    auto* front = main()->_frontPobo.get();
    // Builds her directly, without waiting for the walk-in. The pointer has to be read again
    // afterwards to reach the heroine just made.
    main()->createFrontPanda();
    front = main()->_frontPobo.get();
    front->speakBegin();
    advance(0.5f);
    // Replaces the talk's clip, so the closing cannot be triggered by that clip's end and must
    // come from the delay.
    front->play("fpb_hx", 0, 1);  // something else meanwhile
    // 0.5 + 2.5 s less one frame is the last moment before the mark; two frames more is one frame
    // past it.
    advance(2.5f - kit::kFrame);
    EXPECT_EQ(front->currentClip(), "fpb_hx");
    advance(2 * kit::kFrame);
    EXPECT_EQ(front->currentClip(), "fpb_jjhz3");
}

}  // namespace
