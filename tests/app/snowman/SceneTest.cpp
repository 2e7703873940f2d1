// The scene "snowman": its layers and quick starts, the world and its cloud timer, the
// camera pans.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/snowman/layer/CartoonLayer.h"
#include "app/snowman/node/Broom.h"
#include "app/snowman/node/Frame.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/Glovewindows.h"
#include "app/snowman/node/Scatteredsnow.h"
#include "app/snowman/node/Shovel.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowdrift.h"
#include "app/snowman/node/WinterPanda.h"
#include "app/snowman/scene/SnowmanScene.h"
#include "framework/Screen.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class SnowmanScene : public SnowmanFixture {
protected:
    [[nodiscard]] static std::vector<std::string> layerNames() {
        std::vector<std::string> out;
        for (auto& c : eng::Director::get().getRunningScene()->getChildren()) out.push_back(c->getName());
        return out;
    }
    [[nodiscard]] static bool pilesShown() {
        for (auto& w : main()->_ScatteredSnows)
            if (auto p = w.lock(); !p || !p->isVisible()) return false;
        return true;
    }
};

// What each start looks like 4 s after the scene was entered.
struct QuickCase {
    std::optional<int> quickType;
    std::vector<std::string> layers;
    std::string drift;  // the drift's picture ("" for none yet)
    bool piles;         // the four piles shown
    bool shovel;
    bool sideHeroine;
    bool popup;          // the gloves popup is open
    float viewX;         // where the world has panned to, in screens
};

TEST_F(SnowmanScene, QuickStartsAsOneTable) {
    const std::vector<std::string> full{"main", "cartoon", "button"}, quick{"main", "button"};
    const std::string grown = "snowman/frameaction2/part4/frame_4.png", patted = "snowman/frameaction7/frame_4.png";
    const QuickCase cases[] = {
        {std::nullopt, full, "", true, false, false, false, 0},
        {1, full, "", true, false, false, false, 0},
        {2, quick, grown, false, true, false, false, 0},
        {3, quick, patted, false, false, true, true, 0},
        {4, quick, patted, false, false, true, false, -1},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE("quickType " + (c.quickType ? std::to_string(*c.quickType) : std::string("absent")));
        eng::Director::reset();
        enter({.quickType = c.quickType});
        auto* scene = dynamic_cast<Snowman*>(eng::Director::get().getRunningScene());
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->_quickType, c.quickType);
        EXPECT_EQ(scene->getLayerNames(), c.layers);
        EXPECT_EQ(layerNames(), c.layers);
        advance(4);
        EXPECT_EQ(main()->_midSnow->getFile(), c.drift);
        EXPECT_EQ(pilesShown(), c.piles);
        EXPECT_EQ(!main()->_shovel.expired(), c.shovel);
        EXPECT_EQ(main()->_sidePobo != nullptr, c.sideHeroine);
        EXPECT_EQ(findOf<Glovewindows>() != nullptr, c.popup);
        EXPECT_FLOAT_EQ(main()->_viewNode->px() - dv::V::w() / 2, c.viewX * dv::V::w());
        EXPECT_TRUE(main()->_broomNode.expired());  // only the intro brings the broom
    }
}

TEST_F(SnowmanScene, TheIntroBringsTheBroom) {
    enter();
    ASSERT_TRUE(advanceUntil([&] { return !main()->_broomNode.expired(); }, 10));
    EXPECT_EQ(played("v237194"), 1);
    EXPECT_EQ(played("v237195"), 1);
    // The broom waits for the voice, then enters.
    auto* broom = main()->_broomNode.lock().get();
    EXPECT_TRUE(broom->_lock);
    advance(2.4f + 0.35f);
    EXPECT_FALSE(broom->_lock);
    EXPECT_EQ(broom->p(), (Vec2{244, 0}));
}

TEST_F(SnowmanScene, QuickStartFourStandsTheSideHeroineAndPansToTheSecondScreen) {
    enter({.quickType = 4});
    auto* side = main()->_sidePobo.get();
    ASSERT_TRUE(side);
    advance(2.05f);
    EXPECT_FALSE(side->isVisible());
    EXPECT_EQ(side->p(), (Vec2{dv::V::w() / 2 + 69, -169}));
    EXPECT_TRUE(main()->_winterPobo->isVisible());
    EXPECT_EQ(main()->_winterPobo->p(), (Vec2{dv::V::w() / 2 + 220, 72.6f}));
    EXPECT_EQ(main()->_winterPobo->currentClip(), "fpb_dxr_1");
    // Five footsteps 0.4 s apart, then the stop step.
    int steps = 0;
    for (const char* id : {"sfx23726009", "sfx23726010", "sfx23726011", "sfx23726012"}) steps += played(id);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(played("sfx23726013"), 1);
    EXPECT_EQ(findOf<Glovewindows>(), nullptr);
}

// Nodes of the world showing a picture, by file.
std::vector<eng::Node*> withPicture(eng::Node* root, const std::string& file) {
    std::vector<eng::Node*> out;
    for (auto& c : root->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && s->getFile() == file) out.push_back(s);
    return out;
}

TEST_F(SnowmanScene, ATimedCloudEvery11SecondsUntilTheMainLayerGoes) {
    enter({.quickType = 2});
    eng::Node* view = main()->_viewNode.get();
    ASSERT_TRUE(main()->_cloudSchedule);
    const eng::TimerId timer = *main()->_cloudSchedule;
    // Weak handles, so that a new cloud is never taken for a gone one at the same address.
    std::set<std::weak_ptr<eng::Node>, std::owner_less<>> seen;
    for (auto* c : withPicture(view, "snowman/cloud.png")) seen.insert(c->weak());
    ASSERT_EQ(seen.size(), 6u);
    std::vector<double> newAt;
    const double t0 = eng::Director::get().time();
    for (int i = 0; i < 60 * 34; ++i) {
        step();
        for (auto* c : withPicture(view, "snowman/cloud.png"))
            if (seen.insert(c->weak()).second) newAt.push_back(eng::Director::get().time() - t0);
    }
    ASSERT_EQ(newAt.size(), 3u);
    for (size_t k = 0; k < newAt.size(); ++k) EXPECT_NEAR(newAt[k], 11.0 * static_cast<double>(k + 1), 0.05);
    EXPECT_TRUE(eng::Director::get().scheduler().isScheduled(timer));

    // Leaving: the main layer goes with its scene, and its timer with it.
    host::game().enterScene("select");
    step();
    step();
    EXPECT_NE(eng::Director::get().getRunningScene()->getName(), "snowman");
    EXPECT_FALSE(eng::Director::get().scheduler().isScheduled(timer));
}

TEST_F(SnowmanScene, CloudsCrossIn80SecondsAndGo) {
    enter({.quickType = 2});
    const float w = dv::V::w();
    const float start = -w / 2 - 50, end = w + w / 2 + 50, speed = (end - start) / 80;
    // The initial cloud that starts at (-332, 250) is the leftmost one.
    eng::Node* first = nullptr;
    for (auto* c : withPicture(main()->_viewNode.get(), "snowman/cloud.png"))
        if (!first || c->getPosition().x < first->getPosition().x) first = c;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPosition().y, 250);
    std::weak_ptr<eng::Node> cloud = first->weak();
    const float lifetime = (end + 332) / speed;
    const double t0 = eng::Director::get().time() - 2 * kit::kFrame;  // it began with the world
    advance(lifetime - 0.1f - 2 * kit::kFrame);
    // advance() goes by whole frames: within half a frame of the asked time.
    ASSERT_NEAR(eng::Director::get().time() - t0, lifetime - 0.1f, kit::kFrame / 2 + 1e-4);
    ASSERT_TRUE(eng::alive(cloud));
    EXPECT_NEAR(cloud.lock()->getPosition().x, end - 332 - 0.1f * (end / lifetime), 0.5f);
    advance(0.2f);
    EXPECT_FALSE(eng::alive(cloud));
}

TEST_F(SnowmanScene, TurnNextViewRestoresTheBumpsAndTurnBackPansHome) {
    enter({.quickType = 2});
    Main* m = main();
    ASSERT_EQ(m->_underSnow.size(), 21u);
    // A stamp in the frame of the second ground near the first bump shrinks that bump.
    m->snowReduce(m->_underSnowWorldPos[0]);
    advance(0.3f);
    EXPECT_NEAR(m->_underSnow[0].node->scale(), 0.9f, 1e-4);
    m->createSidePanda(true);
    m->turnNextView();
    for (const auto& bump : m->_underSnow) EXPECT_FLOAT_EQ(bump.node->scale(), 1.0f);
    advance(2.1f);
    EXPECT_FLOAT_EQ(m->_viewNode->px(), dv::V::w() / 2 - dv::V::w());
    m->turnBack();
    advance(2.1f);
    EXPECT_FLOAT_EQ(m->_viewNode->px(), dv::V::w() / 2);
}

TEST_F(SnowmanScene, LeavingFadesTheAmbienceAndKeepsThePopupShut) {
    enter({.quickType = 3});
    advance(0.5f);
    const dv::SoundHandle ambience = main()->_snowEffect;
    ASSERT_NE(ambience, 0u);
    ASSERT_TRUE(eng::Mixer::get().isPlaying(ambience));
    EXPECT_FLOAT_EQ(eng::Mixer::get().volume(ambience), 1.0f);
    host::game().enterScene("select", {}, "fade", 0.5f);
    step();
    step();
    ASSERT_TRUE(main()->_isonExit);
    advance(0.2f);
    EXPECT_FLOAT_EQ(eng::Mixer::get().volume(ambience), 0.0f);
    // The side heroine was stopped on her way: no popup opens while the scene goes.
    main()->createGlovewindows();
    EXPECT_EQ(findOf<Glovewindows>(), nullptr);
}

TEST_F(SnowmanScene, BackKeyGoesToTheButtonLayer) {
    enter({.quickType = 2});
    advance(0.5f);
    eng::Director::get().backKey();
    advance(1);
    ASSERT_TRUE(host::game().lastEntry());
    EXPECT_EQ(host::game().lastEntry()->name, "select");
}

TEST_F(SnowmanScene, TheTalkBagPlaysEachClipOnceBeforeAnyRepeats) {
    enter();
    auto* cartoon = dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene())->getCartoonLayer<Cartoon>();
    ASSERT_TRUE(cartoon);
    cartoon->_speakId.clear();
    for (int round = 0; round < 5; ++round) {
        std::set<std::string> clips;
        for (int i = 0; i < 3; ++i) {
            cartoon->speaking();
            clips.insert(cartoon->_panda->currentClip());
        }
        EXPECT_EQ(clips, (std::set<std::string>{"bcpobo_putongsh3_2_1", "bcpobo_putongsh3_2_2", "bcpobo_putongsh3_2_3"}));
    }
}

TEST_F(SnowmanScene, TheBubbleIsMadeOnceAndShrinksAway) {
    enter();
    auto* cartoon = dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene())->getCartoonLayer<Cartoon>();
    ASSERT_TRUE(advanceUntil([&] { return cartoon->_frame != nullptr; }, 2));
    std::shared_ptr<Frame> bubble = cartoon->_frame;
    EXPECT_EQ(bubble->getAnchorPoint(), (Vec2{0, 0.43f}));
    EXPECT_EQ(bubble->p(), cartoon->_framePos);
    cartoon->loadImageFrame();
    EXPECT_EQ(findAll("Frame").size(), 1u);
    EXPECT_EQ(cartoon->_frame, bubble);
    // The bubble grows to full size while the heroine talks, and is gone when the broom comes.
    ASSERT_TRUE(advanceUntil([&] { return bubble->scale() == 1.0f; }, 3));
    ASSERT_TRUE(advanceUntil([&] { return !main()->_broomNode.expired(); }, 10));
    advance(0.35f);
    EXPECT_FALSE(eng::alive(bubble));
    cartoon->loadImageFrame();
    EXPECT_EQ(findAll("Frame").size(), 0u);
}

}  // namespace
}  // namespace snowman::test
