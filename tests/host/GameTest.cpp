#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_init.h"
#include "app/loading/scene/LoadingScene.h"
#include "engine/Director.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "host/RiceShellingScene.h"
#include "host/SelectScene.h"
#include "tests/kit/Kit.h"

namespace {

using host::game;

// A stand-in first scene for an activity, registered for the length of one test.
class Stand : public dv::Scene {
public:
    explicit Stand(const dv::Params& p) : Scene(p) { setClassName("Stand"); }
};

// registerScene hands back the entry it replaced, which is kept for the destructor. name is
// declared before old and so is ready when old is initialised; n has been moved from by then and
// must not be used there.
struct TempScene {
    std::string name;
    std::optional<dv::SceneEntry> old;
    explicit TempScene(std::string n) : name(std::move(n)), old(dv::registerScene(name, dv::sceneEntry<Stand>())) {}
    ~TempScene() { dv::restoreScene(name, std::move(old)); }
};

// Takes a registered scene out of the registry for a while (an activity that is built).
struct HiddenScene {
    std::string name;
    std::optional<dv::SceneEntry> old;
    explicit HiddenScene(std::string n) : name(std::move(n)) {
        // The entry is copied before the name is taken out, because e points at what the registry
        // holds. For a name that was not registered, old stays empty and the destructor leaves the
        // name free.
        if (const auto* e = dv::findScene(name)) old = *e;
        dv::restoreScene(name, std::nullopt);
    }
    ~HiddenScene() { dv::restoreScene(name, std::move(old)); }
};

class Game : public kit::Fixture {};

TEST_F(Game, EnterSceneRecordsTheCallAndFadesThroughTheColour) {
    game().startup();
    step();
    game().enterScene("riceshelling", {}, "fade", 0.5f, eng::Color3B{255, 255, 255});
    step();
    auto& d = eng::Director::get();
    EXPECT_TRUE(d.isTransitionRunning());
    EXPECT_EQ(d.fadeColor(), (eng::Color3B{255, 255, 255}));
    advance(0.5f);
    EXPECT_FALSE(d.isTransitionRunning());
    EXPECT_EQ(d.getRunningScene()->getName(), "riceshelling");
    ASSERT_TRUE(game().lastEntry());
    EXPECT_EQ(game().lastEntry()->name, "riceshelling");
    EXPECT_TRUE(game().lastEntry()->params.empty());
    EXPECT_EQ(game().lastEntry()->transition, "fade");
    EXPECT_EQ(game().lastEntry()->seconds, 0.5f);
    EXPECT_EQ(game().lastEntry()->colour, (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(host::RiceShelling::entries().back(), dv::Params{});
}

TEST_F(Game, EnterSceneDuringATransitionIsIgnoredWithOneLogLine) {
    game().startup();
    step();
    game().enterScene("riceshelling", {}, "fade", 1.0f);
    step();
    clearLog();
    game().enterScene("select", {.id = 7});
    game().enterScene("select", {.id = 8}, "fade", 0.5f);
    // One line for each ignored call; the total of 2 below shows that nothing else is logged.
    EXPECT_EQ(countLog("ignored"), 2);
    EXPECT_EQ(logLines().size(), 2u);
    // Longer than the 1 second fade, so the first call has finished and a queued second one would
    // have had its chance to show.
    advance(1.1f);
    EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), "riceshelling");
    // Ignored calls are not recorded, and neither is the scene that startup() shows.
    EXPECT_EQ(game().entries().size(), 1u);
}

TEST_F(Game, AnUnknownSceneIsOneLogLineAndNothingElse) {
    game().startup();
    step();
    // Kept as an address, so the later check fails even if "select" were replaced by a new scene
    // of the same name.
    eng::Scene* before = eng::Director::get().getRunningScene();
    clearLog();
    game().enterScene("nosuchscene", {.id = 3}, "fade", 0.5f);
    EXPECT_EQ(logLines().size(), 1u);
    EXPECT_FALSE(eng::Director::get().isTransitionRunning());
    advance(0.2f);
    EXPECT_EQ(eng::Director::get().getRunningScene(), before);
    EXPECT_EQ(game().lastEntry(), nullptr);
    EXPECT_EQ(game().wrapScene("nosuchscene"), nullptr);
}

TEST_F(Game, WrapSceneBuildsWithoutShowing) {
    game().startup();
    step();
    // The scene comes back complete, with its main layer and params, but the Director does not
    // know it yet and s keeps it alive.
    auto s = game().wrapScene("select", {.id = 9});
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isRunning());
    EXPECT_TRUE(s->getMainLayer());
    EXPECT_EQ(s->getParams(), (dv::Params{.id = 9}));
    EXPECT_NE(eng::Director::get().getRunningScene(), s.get());
}

TEST_F(Game, SelectEntersEachRegisteredActivityAndGreysTheOthers) {
    for (const auto& a : host::kActivities) {
        SCOPED_TRACE(a.scene);
        // Each pass starts over: without clearing the record, the check for no entry below would
        // find the one from the previous activity.
        eng::Director::reset();
        game().clearEntries();
        // Held by pointer on purpose: a growing vector of plain HiddenScene objects would copy
        // them and destroy the old ones, and each destructor would put its scene back at once.
        std::vector<std::unique_ptr<HiddenScene>> others;
        for (const auto& b : host::kActivities)
            if (b.id != a.id) others.push_back(std::make_unique<HiddenScene>(b.scene));
        // Registered before startup() builds the buttons, so exactly one of the six has a scene to
        // enter.
        TempScene only(a.scene);
        game().startup();
        step();
        auto buttons = findAllOf<host::ActivityButton>();
        ASSERT_EQ(buttons.size(), 6u);
        for (auto* b : buttons) {
            bool mine = b->activity().id == a.id;
            EXPECT_EQ(b->isAvailable(), mine);
            EXPECT_EQ(b->isTouchBound(), mine);
        }
        // A tap on every button: only the available one leaves.
        for (auto* b : buttons)
            if (b->activity().id != a.id) tap(center(b));
        // Checked before the available button is tapped, because that tap leaves "select" and its
        // buttons behind.
        EXPECT_EQ(game().lastEntry(), nullptr);
        tap(center(findByName(a.scene)));
        ASSERT_TRUE(game().lastEntry());
        EXPECT_EQ(game().lastEntry()->name, a.scene);
        advance(0.1f);
        EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), a.scene);
    }
}

TEST_F(Game, SelectHighlightsTheActivityItWasEnteredFor) {
    game().enterScene("select", {.id = 11});
    step();
    for (auto* b : findAllOf<host::ActivityButton>()) EXPECT_EQ(b->scale() > 1, b->activity().id == 11);
}

TEST_F(Game, EnterSceneWithLoadingLowersPlayTime) {
    struct Case {
        std::optional<double> playTime;
        std::optional<float> time;
        std::optional<double> after;
    };
    // Time is taken off in whole seconds whatever its sign: 2.5, -2.5 and 3.0 all turn 100 into
    // 97. A time of 0 or none takes off nothing, and a play time that is not set stays unset.
    const Case cases[] = {
        {100, 2.5f, 97}, {100, -2.5f, 97}, {100, 3.0f, 97}, {100, std::nullopt, 100},
        {std::nullopt, 2.5f, std::nullopt}, {10, 0.0f, 10},
    };
    for (const auto& c : cases) {
        host::settings().GAME_PLAY_TIME = c.playTime;
        auto s = game().enterSceneWithLoading("riceshelling", {}, {}, "fade", c.time);
        EXPECT_TRUE(s);
        EXPECT_EQ(host::settings().GAME_PLAY_TIME, c.after);
    }
}

TEST_F(Game, LoadingSceneShowsAtOnceAndLeadsOnToTheWrappedScene) {
    game().startup();
    step();
    host::RiceShelling::entries().clear();
    // The first table goes to the loading scene and the second to the target, so the two stages
    // differ to show a mix-up.
    auto target = game().enterSceneWithLoading("riceshelling", {.stage = 1}, {.stage = 2}, "fade", 0.4f,
                                               eng::Color3B{255, 255, 255});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->getParams(), (dv::Params{.stage = 2}));
    step();
    auto& d = eng::Director::get();
    auto* loading = dynamic_cast<common::LoadingScene*>(d.getRunningScene());
    ASSERT_TRUE(loading) << "shown at once, without a transition";
    EXPECT_EQ(loading->loadingParams().moduleName, "riceshelling");
    EXPECT_EQ(loading->loadingParams().param, (dv::Params{.stage = 1}));
    // The target is already built at this point, so this shows that RiceShelling records an entry
    // when it is shown and not when it is made.
    EXPECT_TRUE(host::RiceShelling::entries().empty());
    // Just past the pause, so the fade has begun but is far from over; the 0.5 seconds further
    // down outlast its 0.4.
    advance(common::LoadingScene::kPause + 0.05f);
    EXPECT_TRUE(d.isTransitionRunning());
    EXPECT_EQ(d.fadeColor(), (eng::Color3B{255, 255, 255}));
    advance(0.5f);
    // The very object returned by the call has to be running, not a second scene built under the
    // same name.
    EXPECT_EQ(d.getRunningScene(), target.get());
    EXPECT_EQ(host::RiceShelling::entries(), (std::vector<dv::Params>{{.stage = 2}}));
}

TEST_F(Game, CameraPhotoPathJoinsTheStoreFolder) {
    EXPECT_EQ(CAMERA_PHOTO_PATH, storeDir().string() + "/res/img/common/camera/");
    // The path is worked out in gameInit, so a changed setting needs another call. This folder
    // ends in a slash and the one above does not, and both have to give a single slash before
    // "res".
    host::settings().PATH_STORE_APP = "/data/app/";
    app::gameInit();
    EXPECT_EQ(CAMERA_PHOTO_PATH, "/data/app/res/img/common/camera/");
}

}  // namespace
