// The scene "therma": its layers and start stage, the still scene before the intro ends, the
// arrival and the pan, the stage branch, the egg popup's one opening at start stage 3, and
// what a missing clip or a missing voice length does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/therma/node/UI.h"
#include "app/therma/scene/ThermaScene.h"
#include "engine/gfx/TextureCache.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "tests/app/therma/ThermaFixture.h"

namespace therma::test {
namespace {

using eng::Vec2;

class ThermaScene_ : public ThermaFixture {
protected:
    [[nodiscard]] static double now() { return eng::Director::get().time(); }
    [[nodiscard]] static double voice(const std::string& clip) {
        return eng::Mixer::get().knownLength(clip).value_or(0);
    }
};

TEST_F(ThermaScene_, LayersAndTheStartStageFromTheTable) {
    struct Case {
        std::optional<int> stage;
        int expected;
    };
    for (const Case& c : {Case{std::nullopt, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 7}}) {
        SCOPED_TRACE(c.expected);
        eng::Director::reset();
        enter({.stage = c.stage});
        auto* scene = dynamic_cast<ThermaScene*>(eng::Director::get().getRunningScene());
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->_stage, c.expected);
        EXPECT_EQ(main()->_stage, c.expected);
        std::vector<std::string> names;
        for (auto& child : scene->getChildren()) names.push_back(child->getName());
        EXPECT_EQ(names, (std::vector<std::string>{"main", "cartoon", "button"}));
    }
}

TEST_F(ThermaScene_, NothingMovesBeforeTheIntroEndsButTheSceneryAndTheFrontHeroineIsHidden) {
    enter();
    Main* m = main();
    const Vec2 side = live(m->_sidePobo)->p(), mother = mom()->p();
    ASSERT_TRUE(advanceUntil([&] { return m->stage() == Stage::Arrival; }, 10));
    // The intro ran for its line: the characters waited where they were made.
    EXPECT_GT(eng::Director::get().time(), 5.0);
    EXPECT_FALSE(pobo()->isVisible());
    EXPECT_EQ(mom()->p(), mother);
    EXPECT_EQ(side, (Vec2{dv::V::w() + 200, -27.7f}));
    EXPECT_TRUE(live(m->_sidePobo)->flipX());
    EXPECT_EQ(m->_emptyNode->p(), (Vec2{-200, 0}));
    // The water waves, the trees sway and the masks bob already.
    EXPECT_GT(m->_water1->numberOfRunningActions(), 0u);
    EXPECT_GT(m->_personMasks.front().lock()->numberOfRunningActions(), 0u);
    EXPECT_EQ(m->_personMasks.size(), 1u);
    // A second start changes nothing.
    const size_t runs = live(m->_sidePobo)->numberOfRunningActions();
    m->startPlay();
    EXPECT_EQ(live(m->_sidePobo)->numberOfRunningActions(), runs);
}

TEST_F(ThermaScene_, TheArrivalEndsWithTheHeroineInMask1AndTheMotherInMask2) {
    ASSERT_TRUE(toLanding());
    Main* m = main();
    ASSERT_EQ(m->_personMasks.size(), 2u);
    Tinted* mask1 = live(m->_personMasks[0]);
    Tinted* mask2 = live(m->_personMasks[1]);
    EXPECT_EQ(pobo()->getParent(), mask1);
    EXPECT_EQ(mom()->getParent(), mask2);
    EXPECT_EQ(pobo()->z(), -1);
    EXPECT_FLOAT_EQ(pobo()->scale(), 2.0f);
    EXPECT_EQ(mask2->z(), 12);
    EXPECT_TRUE(pobo()->isVisible());
    EXPECT_FALSE(live(m->_sidePobo)->isVisible());
    // Where they landed, on the screen.
    EXPECT_NEAR(mom()->worldpoint().x, 400 + X(), 6);
    EXPECT_NEAR(mom()->worldpoint().y, 108.1f, 6);
    EXPECT_EQ(m->_personShadows.size(), 4u);
    EXPECT_EQ(played("sfx23727004"), 1);
}

TEST_F(ThermaScene_, ThePanMovesTheRootTheSteamAndBothMasksWithTheBathersAndTheWaitCountsFromTheLanding) {
    ASSERT_TRUE(toLanding());
    Main* m = main();
    const Vec2 root = m->_emptyNode->p(), steam = m->_waterNode->p();
    const Vec2 m1 = live(m->_personMasks[0])->p(), m2 = live(m->_personMasks[1])->p();
    const Vec2 her = pobo()->worldpoint(), mother = mom()->worldpoint();
    const double landed = now();
    advance(0.6f);
    EXPECT_EQ(m->_emptyNode->p(), (root + Vec2{200, 0}));
    EXPECT_EQ(m->_emptyNode->p(), (Vec2{0, 0}));
    EXPECT_NEAR(m->_waterNode->px(), steam.x + 200, 0.01f);
    // The masks bob as they go: the pan adds 200 across, the bob stays within 5 up and down.
    EXPECT_NEAR(live(m->_personMasks[0])->px(), m1.x + 200, 0.01f);
    EXPECT_NEAR(live(m->_personMasks[1])->px(), m2.x + 200, 0.01f);
    EXPECT_NEAR(pobo()->worldpoint().x, her.x + 200, 0.5f);
    EXPECT_NEAR(mom()->worldpoint().x, mother.x + 200, 0.5f);
    EXPECT_FALSE(m->_moverOver);
    ASSERT_TRUE(advanceUntil([&] { return m->_moverOver; }, 10));
    EXPECT_NEAR(now() - landed, voice("v237187"), 2.5 / 60);
    // The mother started the same voice only after her landing animations.
    EXPECT_EQ(played("v237187"), 1);
}

TEST_F(ThermaScene_, TheStageBranchAtTheEndOfTheWait) {
    struct Case {
        int stage;
        bool bar;
        bool hungerVoice;
        Stage after10s;
    };
    for (const Case& c : {Case{1, true, false, Stage::BathItem}, Case{2, false, false, Stage::Towels},
                          Case{3, false, true, Stage::Hunger}, Case{4, false, false, Stage::Rest}}) {
        SCOPED_TRACE(c.stage);
        eng::Director::reset();
        ASSERT_TRUE(toQuick({.stage = c.stage}));
        Main* m = main();
        EXPECT_EQ(m->bath().ui() != nullptr, c.bar);
        EXPECT_EQ(played("v237190"), c.hungerVoice ? 1 : 0);
        EXPECT_EQ(mom()->_isloadEgg, c.stage == 3);
        if (c.stage == 2) {
            // The towel popup 3 s after the wait; no bar and no idle picks on the way.
            advance(3 - 2.0f / 60);
            EXPECT_EQ(m->towels().towelFrameCount(), 0);
            advance(3.0f / 60);
            EXPECT_EQ(m->towels().towelFrameCount(), 1);
            EXPECT_FALSE(pobo()->_standbyAction);
            EXPECT_FALSE(mom()->_standbyAction);
            EXPECT_EQ(m->_colorId, 1);
        }
        advance(10);
        if (c.stage == 3) EXPECT_TRUE(m->stage() == Stage::Hunger || m->stage() == Stage::Eggs);
        else EXPECT_EQ(m->stage(), c.after10s);
        if (c.stage == 4) {
            EXPECT_EQ(m->towels().towelFrameCount(), 0);
            EXPECT_EQ(m->eggs().eggFrameCount(), 0);
            EXPECT_EQ(played("v237190"), 0);
        }
    }
}

// At start stage 3 the mother's first "npb_sh1_3" (after her safety line) may end before or
// after her hunger turn replaces it; either way the popup is asked for once, after her
// suggestion.
TEST_F(ThermaScene_, StartStage3AsksForTheEggPopupOnceAfterTheSuggestionWhicheverEndsFirst) {
    for (double hunger : {1.0, 5.0}) {
        SCOPED_TRACE(hunger);
        eng::Director::reset();
        eng::Mixer::get().setLength("v237190", hunger);
        ASSERT_TRUE(toQuick({.stage = 3}));
        Main* m = main();
        double suggested = -1;
        for (int f = 0; f < 60 * 30 && m->eggs().eggFrameCount() == 0; ++f) {
            step();
            if (suggested < 0 && played("v237191") == 1) suggested = now();
        }
        ASSERT_EQ(m->eggs().eggFrameCount(), 1);
        ASSERT_GT(suggested, 0);
        // The suggestion, its "npb_sh1_3" (1 s) and the 1 s wait.
        EXPECT_NEAR(now() - suggested, voice("v237191") + 1 + 1, 3.0 / 60);
        advance(20);
        EXPECT_EQ(m->eggs().eggFrameCount(), 1);
    }
    eng::Mixer::get().setLength("v237190", 2.2);
}

// The banner test at the mother's jump: hidden when it may not stay, shown again at her
// landing only then.
TEST_F(ThermaScene_, TheBannerTestByPlatformAndScreenAtTheMothersJump) {
    struct Case {
        const char* platform;
        float yFactor;
        bool keep;
    };
    const Case cases[] = {{"android", 1.185f, false}, {"android", 1.186f, true}, {"android", 1.0f, false},
                          {"iphone", 1.5f, false},    {"ipad", 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.yFactor));
        eng::Director::reset();
        dv::NV::clear();
        host::settings().PLATFORM = c.platform;
        host::settings().Y_FACTOR = c.yFactor;
        enter();
        ASSERT_TRUE(advanceUntil([] { return main()->_personMasks.size() == 2; }, 20));
        EXPECT_EQ(mom()->_hasAD, c.keep);
        EXPECT_EQ(dv::NV::calls(), c.keep ? std::vector<std::string>{} : std::vector<std::string>{"removeAd"});
        ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Pan; }, 2));
        EXPECT_EQ(dv::NV::calls(),
                  c.keep ? std::vector<std::string>{} : (std::vector<std::string>{"removeAd", "addAd"}));
        advance(5);
        EXPECT_EQ(dv::NV::calls().size(), c.keep ? 0u : 2u);
    }
}

TEST_F(ThermaScene_, TheBackButtonFadesTheAmbienceAndLeavesForSelect) {
    ASSERT_TRUE(toLanding());
    auto& mixer = eng::Mixer::get();
    const dv::SoundHandle ambience = main()->_bgEffect;
    ASSERT_TRUE(mixer.isPlaying(ambience));
    EXPECT_EQ(mixer.clipName(ambience), "sfx23727030");
    eng::Director::get().backKey();
    step();
    ASSERT_TRUE(host::game().lastEntry());
    EXPECT_EQ(host::game().lastEntry()->name, "select");
    step();
    EXPECT_LT(mixer.volume(ambience), 1.0f);
    advance(0.25f);
    EXPECT_TRUE(!mixer.isPlaying(ambience) || mixer.volume(ambience) == 0.0f);
}

// A figure whose file lacks the clip that carries the arrival: one log line, the chain waits,
// the scene goes on and the back key still leaves.
TEST_F(ThermaScene_, AMissingClipIsOneLogLineAndTheChainWaits) {
    namespace fs = std::filesystem;
    std::ifstream in(std::string(AW_SOURCE_DIR) + "/res/bone/npb.json");
    nlohmann::json npb = nlohmann::json::parse(in);
    npb["clips"].erase("cnpb_dj1");
    fs::create_directories(storeDir() / "bone");
    std::ofstream(storeDir() / "bone" / "npb.json") << npb.dump();
    auto& tc = eng::TextureCache::get();
    auto paths = tc.searchPaths();
    paths.insert(paths.begin(), storeDir().string());
    tc.setSearchPaths(paths);

    enter();
    advance(14);
    EXPECT_EQ(countLog("cnpb_dj1"), 1);
    EXPECT_EQ(main()->stage(), Stage::Arrival);
    EXPECT_EQ(main()->_personMasks.size(), 1u);
    eng::Director::get().backKey();
    advance(1);
    EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
}

TEST_F(ThermaScene_, VoicesWithoutLengthsUseTheirFallbacks) {
    withoutLengths({"v237187", "v237190", "v237191"});
    ASSERT_TRUE(toLanding({.stage = 3}));
    const double landed = now();
    ASSERT_TRUE(advanceUntil([] { return main()->_moverOver; }, 10));
    EXPECT_NEAR(now() - landed, 3, 2.5 / 60);  // v237187
    const double hungry = now();
    ASSERT_TRUE(advanceUntil([] { return mom()->currentClip() == "npb_zhuantou"; }, 10));
    EXPECT_NEAR(now() - hungry, 2, 2.5 / 60);  // v237190
    ASSERT_TRUE(advanceUntil([] { return played("v237191") == 1; }, 10));
    const double suggestion = now();
    ASSERT_TRUE(advanceUntil([] { return mom()->_isloadEgg && mom()->_eggLine; }, 10));
    EXPECT_NEAR(now() - suggestion, 4, 2.5 / 60);  // v237191
}

// At start stage 3 the hunger turn follows the safety line by the voices' lengths; whatever
// they are, the mother turns to the heroine, makes her suggestion and the egg popup opens.
TEST_F(ThermaScene_, TheHungerTurnOpensTheEggsWhateverTheVoicesLast) {
    struct Case {
        double safety;  // v237187
        double hunger;  // v237190
    };
    const Case cases[] = {{0.1, 0.1}, {3, 0.1}, {3, 1.0}, {3, 1.3}, {3, 1.5}, {3, 1.7}, {3, 1.95}, {3, 2.5},
                          {0.1, 6},   {1.5, 1.5}, {6, 0.1}, {6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v237187 " << c.safety << " s, v237190 " << c.hunger << " s");
        eng::Director::reset();
        setLength("v237187", c.safety);
        setLength("v237190", c.hunger);
        ASSERT_TRUE(toLanding({.stage = 3}));
        ASSERT_TRUE(advanceUntil([] { return played("v237191") == 1; }, 20));
        EXPECT_TRUE(advanceUntil([] { return main()->stage() == Stage::Eggs; }, 20));
    }
}

}  // namespace
}  // namespace therma::test
