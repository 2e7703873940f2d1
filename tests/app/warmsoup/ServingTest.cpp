#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoup/layer/ButtonLayer.h"
#include "app/warmsoup/layer/CartoonLayer.h"
#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Bowl.h"
#include "app/warmsoup/node/Frame.h"
#include "app/warmsoup/node/FrontPanda.h"
#include "app/warmsoup/node/Pot.h"
#include "app/warmsoup/node/SidePanda.h"
#include "app/warmsoup/node/Spoon.h"
#include "app/warmsoup/node/Spoonmini.h"
#include "app/warmsoup/scene/WarmsoupScene.h"
#include "engine/audio/Mixer.h"
#include "engine/gfx/TextureCache.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"

namespace {

using eng::Vec2;
using warmsoup::Main;

constexpr float kW2 = 480;  // half the default V.w (960)

class Serving : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        dv::NV::clear();
    }
    void enter(const dv::Params& p = {}) {
        host::game().enterScene("warmsoup", p);
        step();
    }
    [[nodiscard]] dv::Scene* scene() const { return dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene()); }
    [[nodiscard]] Main* main() const { return scene() ? scene()->getMainLayer<Main>() : nullptr; }
    [[nodiscard]] Vec2 world(Vec2 onLayer) const { return main()->convertToWorldSpace(onLayer); }

    // A finger on the node that carries it from its place on the layer to `to`, with the
    // layer's drag divisor; `moves` evenly spaced moves, then up (unless `lift` is false).
    void carry(eng::Node* node, Vec2 to, float divisor, int moves = 6, bool lift = true) {
        Vec2 start = center(node);
        Vec2 end = start + (to - node->getPosition()) * divisor;
        down(0, start);
        step();
        for (int i = 1; i <= moves; ++i) {
            move(0, start + (end - start) * (static_cast<float>(i) / static_cast<float>(moves)));
            step();
        }
        if (lift) {
            up(0, end);
            step();
        }
    }

    [[nodiscard]] static std::vector<std::string> played(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& c : eng::Mixer::get().history())
            if (std::find(names.begin(), names.end(), c) != names.end()) out.push_back(c);
        return out;
    }

    // Zoom, then the ladle arrives and unlocks.
    void untilLadleReady() {
        for (int i = 0; i < 200 && !(main()->_spoon && !main()->_spoon->_lock); ++i) step();
        ASSERT_TRUE(main()->_spoon);
        ASSERT_FALSE(main()->_spoon->_lock);
    }
    void untilLadleUnlocked() {
        for (int i = 0; i < 300 && eng::alive(main()->_spoon) && main()->_spoon->_lock; ++i) step();
    }
    void untilSpoonminiUnlocked() {
        for (int i = 0; i < 600 && !(main()->_spoonMini && !main()->_spoonMini->_lock); ++i) step();
        ASSERT_TRUE(main()->_spoonMini);
        ASSERT_FALSE(main()->_spoonMini->_lock);
    }
    // One ladle: scoop at the pot, pour into the bowl.
    void ladleOnce() {
        untilLadleUnlocked();
        carry(main()->_spoon.get(), main()->_potPos, main()->_scale);
        untilLadleUnlocked();
        carry(main()->_spoon.get(), main()->_bowlPos, main()->_scale);
    }
    // One spoonful, the finger lifted after the dip.
    void spoonful() {
        untilSpoonminiUnlocked();
        carry(main()->_spoonMini.get(), main()->_bowlPos, main()->_initScale);
    }
};

// ---- the scene and its layers -------------------------------------------------------------

struct LayerRow {
    dv::Params params;
    std::vector<std::string> names;
    bool intro;    // the intro layer is built
    bool serving;  // the seated heroine waits for her soup
    bool ladle;    // the ladling comes (not the direct start at the feeding)
};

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
    ASSERT_EQ(host::game().entries().size(), 2u);
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    EXPECT_EQ(host::game().lastEntry()->transition, "fade");

    eng::Director::reset();
    host::game().clearEntries();
    auto old = dv::registerScene("warmsoup", dv::sceneEntry<warmsoup::Warmsoup, Main, warmsoup::Cartoon>());
    enter();
    EXPECT_FALSE(scene()->getButtonLayer());
    eng::Director::get().backKey();
    advance(0.2f);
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
    for (int bag = 0; bag < 8; ++bag) {
        std::vector<std::string> three;
        for (int i = 0; i < 3; ++i) {
            cartoon->speaking();
            three.push_back(cartoon->_panda->currentClip());
        }
        EXPECT_EQ(std::set<std::string>(three.begin(), three.end()), all);
        orders.insert(three);
    }
    EXPECT_GT(orders.size(), 1u);  // shuffled, not one fixed order
}

TEST_F(Serving, TheBubbleComesOnceAndItsFoodsTurnIntoAPotInASmoke) {
    enter();
    auto* cartoon = scene()->getCartoonLayer<warmsoup::Cartoon>();
    cartoon->removeImageFrame();  // no bubble yet: nothing happens
    advance(0.6f);
    ASSERT_TRUE(cartoon->_frame);
    auto frame = cartoon->_frame;
    cartoon->loadImageFrame();
    EXPECT_EQ(cartoon->_frame, frame);
    EXPECT_EQ(findAll("Frame").size(), 1u);
    EXPECT_FLOAT_EQ(frame->anchor().y, 0.43f);
    EXPECT_EQ(frame->z(), 5);
    EXPECT_TRUE(frame->_board->isVisible());
    EXPECT_FALSE(frame->_pot);
    // Shown after 0.1 s and a quarter of a second of growth, then 1 s, then 0.4 s of smoke.
    advance(1.6f);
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
    std::weak_ptr<eng::Node> sideRef = main()->_sidePobo;

    const std::vector<std::string> steps{"sfx23728035", "sfx23728036", "sfx23728037"};
    std::vector<int> stepFrames;
    int shownAt = -1;
    for (int f = 1; f <= 100; ++f) {
        size_t before = played(steps).size();
        step();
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
    EXPECT_EQ(shownAt, 90);
    EXPECT_EQ(played({"sfx23730038"}).size(), 1u);

    // She talks on (fpb_jjhz2) until the 3 s mark, then closes; only that end hands over.
    advance(1.5f - 10 * kit::kFrame);
    EXPECT_EQ(front->currentClip(), "fpb_jjhz2");
    EXPECT_EQ(host::game().lastEntry()->name, "warmsoup");
    advance(1.5f + kit::kFrame);  // delays run on the frame clock, within a frame
    EXPECT_EQ(front->currentClip(), "fpb_jjhz3");
    advance(1.4f);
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
    main()->createFrontPanda();
    front = main()->_frontPobo.get();
    front->speakBegin();
    advance(0.5f);
    front->play("fpb_hx", 0, 1);  // something else meanwhile
    advance(2.5f - kit::kFrame);
    EXPECT_EQ(front->currentClip(), "fpb_hx");
    advance(2 * kit::kFrame);
    EXPECT_EQ(front->currentClip(), "fpb_jjhz3");
}

// ---- ladling ------------------------------------------------------------------------------

TEST_F(Serving, TheViewZoomsInOnThePotAndTheBowl) {
    host::game().enterScene("warmsoup", {.isSoupFinish = true});
    EXPECT_FLOAT_EQ(main()->scale(), 1.3f);
    EXPECT_EQ(main()->_sitPobo->currentClip(), "fpb_jjdj2");
    EXPECT_EQ(main()->_sitPobo->getBone("fpb1_zz").getPosition(), (Vec2{0, -45}));
    advance(0.5f);
    EXPECT_FLOAT_EQ(main()->scale(), 1.4f);
    EXPECT_NEAR(main()->getPosition().y, 139, 1e-3);
    EXPECT_EQ(main()->_potPos, (Vec2{kW2 + 90, 155}));
    EXPECT_EQ(main()->_bowlPos, (Vec2{kW2 - 80, 140}));
    ASSERT_TRUE(main()->_bowl);
    EXPECT_FALSE(main()->_bowlUp->isVisible());
    advance(0.6f);
    EXPECT_EQ(main()->_bowl->getPosition(), main()->_bowlPos);
    EXPECT_TRUE(main()->_bowlUp->isVisible());
    EXPECT_EQ(main()->_spoon->getPosition(), (Vec2{kW2 + 120, 210}));
    EXPECT_FALSE(main()->_spoon->_lock);
    // She breathes once her expectant clip is over; its second sound came at 2.8 s.
    advance(1.8f);
    EXPECT_EQ(played({"sfx23730008", "sfx23730009"}), (std::vector<std::string>{"sfx23730008", "sfx23730009"}));
    EXPECT_EQ(main()->_sitPobo->currentClip(), "fpb_jjhx");
}

TEST_F(Serving, ALadleFollowsTheFingerByItsTravelOverTheZoomAndTestsThePlaceBeforeTheClamp) {
    enter({.isSoupFinish = true});
    untilLadleReady();
    auto* ladle = main()->_spoon.get();
    // An empty ladle taken straight to the bowl does nothing.
    carry(ladle, main()->_bowlPos, main()->_scale, 1);
    EXPECT_TRUE(ladle->_isScoop);
    EXPECT_FALSE(ladle->_lock);
    EXPECT_EQ(ladle->getPosition(), main()->_bowlPos);
    // At the pot it scoops at once.
    carry(ladle, main()->_potPos, main()->_scale, 1);
    EXPECT_FALSE(ladle->_isScoop);
    EXPECT_TRUE(ladle->_lock);
    untilLadleUnlocked();
    ASSERT_EQ(ladle->getPosition(), (Vec2{kW2 + 120, 210}));

    // 140 of finger travel moves it 100 on the zoomed layer.
    Vec2 start = center(ladle);
    down(0, start);
    step();
    EXPECT_FLOAT_EQ(ladle->scale(), 0.55f);
    move(0, start + Vec2{-140, 0});
    step();
    EXPECT_NEAR(ladle->getPosition().x, kW2 + 20, 1e-3);
    EXPECT_NEAR(ladle->getPosition().y, 210, 1e-3);
    // A full ladle back at the pot does nothing.
    move(0, start + (main()->_potPos - Vec2{kW2 + 120, 210}) * 1.4f);
    step();
    EXPECT_FALSE(ladle->_lock);
    // Below the bowl and off the screen: 130 from the bowl before the clamp, so no pour,
    // although the clamp lifts it to within 100.
    Vec2 below{main()->_bowlPos.x, main()->_bowlPos.y - 130};
    move(0, start + (below - Vec2{kW2 + 120, 210}) * 1.4f);
    step();
    EXPECT_FALSE(ladle->_lock);
    EXPECT_TRUE(!ladle->_isScoop);
    EXPECT_LE(dv::PT::distance(ladle->getPosition(), main()->_bowlPos), 100);
    EXPECT_GT(ladle->getPosition().y, below.y);
    // 80 below the bowl before the clamp: it pours.
    Vec2 near{main()->_bowlPos.x, main()->_bowlPos.y - 80};
    move(0, start + (near - Vec2{kW2 + 120, 210}) * 1.4f);
    step();
    EXPECT_TRUE(ladle->_lock);
    EXPECT_TRUE(ladle->_isScoop);
    up(0, start);
    step();
    EXPECT_FLOAT_EQ(ladle->scale(), 0.5f);
}

TEST_F(Serving, TheLadlePulsesWhenIdleAndOnlyAReleaseOfAnUnlockedLadleOpensThePulseAgain) {
    enter({.isSoupFinish = true});
    untilLadleReady();
    auto* ladle = main()->_spoon.get();
    auto pulsing = [&] {
        const auto* st = common::PMethod.find(ladle);
        return st && st->_guideAction.has_value();
    };
    EXPECT_TRUE(pulsing());
    advance(3.1f);
    EXPECT_EQ(played({"23700001"}).size(), 1u);
    EXPECT_GT(ladle->scale(), 0.5f);
    // A scoop: the pulse stops at the touch and stays off after the ladle unlocks.
    carry(ladle, main()->_potPos, main()->_scale);
    EXPECT_FALSE(pulsing());
    untilLadleUnlocked();
    advance(4);
    EXPECT_FALSE(pulsing());
    EXPECT_FLOAT_EQ(ladle->scale(), 0.5f);
    // A touch of the unlocked ladle that ends elsewhere opens it again.
    carry(ladle, ladle->getPosition() + Vec2{-30, 40}, main()->_scale);
    EXPECT_TRUE(pulsing());
}

TEST_F(Serving, ThreeLadlesGoFromThePotIntoTheBowlAndThenPotAndLadleLeave) {
    enter({.isSoupFinish = true});
    untilLadleReady();
    auto* ladle = main()->_spoon.get();
    auto* pot = main()->_pot.get();
    auto* bowl = main()->_bowl.get();
    ASSERT_TRUE(pot && bowl);
    const std::vector<std::string> sinks{"warmsoup/pot/soup/part1/frame_3.png", "warmsoup/pot/soup/part2/frame_2.png",
                                         "warmsoup/pot/soup/part3/frame_2.png"};
    const std::vector<std::string> fills{"warmsoup/bowl/part1/frame_4.png", "warmsoup/bowl/part2/frame_3.png",
                                         "warmsoup/bowl/part3/frame_5.png"};
    for (int k = 1; k <= 3; ++k) {
        untilLadleUnlocked();
        EXPECT_EQ(ladle->_times, k);
        carry(ladle, main()->_potPos, main()->_scale);
        EXPECT_FALSE(ladle->_isScoop);
        advance(0.8f + 0.3f);
        EXPECT_EQ(pot->_soup->getFile(), sinks[static_cast<size_t>(k - 1)]) << k;
        EXPECT_EQ(pot->isStopSmoke, k == 3);
        untilLadleUnlocked();
        carry(ladle, main()->_bowlPos, main()->_scale);
        EXPECT_TRUE(ladle->_isScoop);
        advance(0.4f);
        EXPECT_EQ(ladle->getPosition(), (Vec2{kW2 - 30, 200}));
        EXPECT_EQ(ladle->z(), 9);  // behind the bowl's rim while it pours
        advance(1.1f);
        ASSERT_TRUE(bowl->_soup);
        EXPECT_EQ(bowl->_soup->getFile(), fills[static_cast<size_t>(k - 1)]) << k;
        EXPECT_TRUE(eng::alive(bowl->_Particle));
    }
    EXPECT_EQ(played({"sfx23728031"}).size(), 3u);
    EXPECT_EQ(played({"sfx23728032"}).size(), 3u);
    // The third pour ends the ladling whatever the child does next.
    std::weak_ptr<eng::Node> potRef = main()->_pot, ladleRef = main()->_spoon, upRef = main()->_up;
    advance(0.4f);
    EXPECT_FALSE(eng::alive(potRef));
    EXPECT_FALSE(eng::alive(ladleRef));
    EXPECT_FALSE(eng::alive(upRef));
    EXPECT_EQ(main()->_bowlPos, (Vec2{kW2, 140}));
    EXPECT_FALSE(dv::NV::isAdShown());
    advance(0.8f);
    EXPECT_EQ(bowl->getPosition(), (Vec2{kW2, 140}));
    EXPECT_FLOAT_EQ(main()->scale(), 1.3f);
    EXPECT_NEAR(main()->getPosition().y, 0, 1e-3);
    EXPECT_TRUE(dv::NV::isAdShown());
    EXPECT_EQ(std::count(dv::NV::calls().begin(), dv::NV::calls().end(), "addAd"), 1);
    ASSERT_TRUE(main()->_spoonMini);
}

// ---- feeding ------------------------------------------------------------------------------

TEST_F(Serving, FourSpoonfulsWithMouthSoundsInTurnThenTheHandBack) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    auto* bowl = main()->_bowl.get();
    auto* pobo = main()->_sitPobo.get();
    // The last picture of spoonfuls 1 to 3.
    const std::vector<std::string> drained{"warmsoup/bowl/part3/frame_3.png", "warmsoup/bowl/part2/frame_3.png",
                                           "warmsoup/bowl/part1/frame_4.png"};
    for (int n = 1; n <= 4; ++n) {
        spoonful();
        EXPECT_TRUE(main()->_spoonMini->_lock) << n;
        EXPECT_FALSE(pobo->_eatFinish);
        advance(1.35f);
        if (n < 4) {
            EXPECT_EQ(bowl->_soup->getFile(), drained[static_cast<size_t>(n - 1)]) << n;
        }
    }
    EXPECT_FALSE(bowl->_soup->isVisible());
    advance(1.0f);
    EXPECT_TRUE(pobo->_eatFinish);
    // The mouth opened four times, the sounds in turn.
    EXPECT_EQ(played({"sfx23730039", "sfx23730040"}),
              (std::vector<std::string>{"sfx23730039", "sfx23730040", "sfx23730039", "sfx23730040"}));
    dv::hotUpdate::clearCount();
    for (int i = 0; i < 600 && host::game().lastEntry()->name == "warmsoup"; ++i) step();
    EXPECT_EQ(played({"sfx23730041"}).size(), 4u);
    EXPECT_EQ(pobo->currentClip(), "fpb_zz4");
    EXPECT_EQ(played({"sfx23730043", "sfx23727024"}).size(), 2u);
    const auto* e = host::game().lastEntry();
    EXPECT_EQ(e->name, "select");
    EXPECT_EQ(e->params, (dv::Params{.id = 10}));
    EXPECT_EQ(e->transition, "fade");
    EXPECT_EQ(e->seconds, 0.5f);
    EXPECT_EQ(e->colour, (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
    // After the fourth spoonful the spoon slid away.
    EXPECT_EQ(main()->_spoonMini->getPosition(), (Vec2{2 * kW2 + 100, 200}));
}

TEST_F(Serving, TheDirectStartShowsTheBannerAndAFullBowlInTheMiddle) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    EXPECT_TRUE(dv::NV::isAdShown());
    EXPECT_FLOAT_EQ(main()->scale(), 1.3f);
    EXPECT_FALSE(main()->_pot);
    EXPECT_FALSE(main()->_spoon);
    EXPECT_EQ(main()->_bowl->getPosition(), (Vec2{kW2, 140}));
    EXPECT_EQ(main()->_bowlUp->getPosition(), (Vec2{kW2, 140}));
    EXPECT_TRUE(main()->_bowlUp->isVisible());
    EXPECT_EQ(main()->_bowl->_soup->getFile(), "warmsoup/bowl/part3/frame_3.png");
    EXPECT_FALSE(main()->_bowl->_Particle);
    // The first spoonful drains frames 5, 4 and 3 of part 3, 0.1 s each.
    spoonful();
    std::vector<std::string> seen;
    for (int f = 0; f < 90; ++f) {
        step();
        std::string t = main()->_bowl->_soup->getFile();
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"warmsoup/bowl/part3/frame_3.png", "warmsoup/bowl/part3/frame_5.png",
                                              "warmsoup/bowl/part3/frame_4.png", "warmsoup/bowl/part3/frame_3.png"}));
    EXPECT_EQ(std::count(dv::NV::calls().begin(), dv::NV::calls().end(), "addAd"), 1);
}

TEST_F(Serving, AFingerHeldAtTheDipFeedsOneSpoonfulOnly) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    untilSpoonminiUnlocked();
    auto spoon = main()->_spoonMini;  // held: a wrong road may leave the scene
    // 130 of finger travel moves the small spoon by 100.
    Vec2 start = center(spoon.get());
    down(0, start);
    step();
    move(0, start + Vec2{0, 130});
    step();
    EXPECT_NEAR(spoon->getPosition().y, 300, 1e-3);
    // Down to the bowl, and the finger stays down, wandering over the bowl for 20 s.
    Vec2 atBowl = start + (main()->_bowlPos - Vec2{kW2 + 100, 200}) * 1.3f;
    move(0, atBowl);
    step();
    EXPECT_TRUE(spoon->_lock);
    for (int f = 0; f < 1200; ++f) {
        move(0, atBowl + Vec2{static_cast<float>(f % 7) - 3, 0});
        step();
    }
    EXPECT_EQ(spoon->_times, 2);
    EXPECT_FALSE(spoon->_lock);
    EXPECT_EQ(played({"sfx23730041"}).size(), 1u);
    up(0, atBowl);
    step();
    EXPECT_EQ(spoon->_times, 2);
}

TEST_F(Serving, TheTablePictureGoesOnTheSeatedHeroineAndAnUnknownPictureChangesNothing) {
    enter({.isSoupFinish = true, .isEatSoup = true});
    auto* pobo = main()->_sitPobo.get();
    // The room's table stands in for a shipped file (a placeholder of the manifest): she sits
    // behind it.
    EXPECT_EQ(pobo->getBone("fpb1_zz").displayFile(), "warmsoup/bg/9.png");
    EXPECT_FLOAT_EQ(pobo->getBone("fpb1_zz").getScaleX(), 0.84f);
    EXPECT_EQ(pobo->getBone("fpb1_zz").getPosition(), (Vec2{0, -45}));
    // A picture found nowhere leaves the bone as it is.
    pobo->changeBoneWithFile("fpb1_zz", "warmsoup/bg/no-such-table.png", std::nullopt, 2);
    EXPECT_EQ(pobo->getBone("fpb1_zz").displayFile(), "warmsoup/bg/9.png");
    EXPECT_FLOAT_EQ(pobo->getBone("fpb1_zz").getScaleX(), 0.84f);
    // A real file counts too.
    auto dir = storeDir() / "pictures";
    std::filesystem::create_directories(dir / "warmsoup/bg");
    std::filesystem::copy_file(std::string(AW_SOURCE_DIR) + "/res/particle/snow.png", dir / "warmsoup/bg/table.png");
    auto paths = eng::TextureCache::get().searchPaths();
    paths.push_back(dir.string());
    eng::TextureCache::get().setSearchPaths(paths);
    pobo->changeBoneWithFile("fpb1_zz", "warmsoup/bg/table.png", std::nullopt, 0.5f);
    EXPECT_EQ(pobo->getBone("fpb1_zz").displayFile(), "warmsoup/bg/table.png");
    EXPECT_FLOAT_EQ(pobo->getBone("fpb1_zz").getScaleX(), 0.5f);
}

}  // namespace
