// GLOBAL_TOUCH_LOCK is written by scenes as they leave and read by nothing: a scene entered
// while it is still set takes touches as usual.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Director.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "host/SelectScene.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace {

using host::game;

// Stands in for the rice harvest: sets the flag when it starts to leave and never clears it.
class LockingScene : public dv::Scene {
public:
    explicit LockingScene(const dv::Params& p) : Scene(p) { setClassName("LockingScene"); }
    void onExitTransitionStart() override { host::settings().GLOBAL_TOUCH_LOCK = true; }
};

class TouchLock : public kit::Fixture {
protected:
    void TearDown() override {
        dv::restoreScene("farmlandharvest", std::move(old_));
        host::settings().GLOBAL_TOUCH_LOCK = false;
        kit::Fixture::TearDown();
    }
    std::optional<dv::SceneEntry> old_;
};

TEST_F(TouchLock, SelectEnteredAfterASceneSetTheLockTakesATap) {
    if (const auto* e = dv::findScene("farmlandharvest")) old_ = *e;
    dv::registerScene("farmlandharvest", dv::sceneEntry<LockingScene>());
    game().startup();
    step();
    tap(center(findByName("farmlandharvest")));
    advance(0.1f);
    ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), "farmlandharvest");
    EXPECT_FALSE(host::settings().GLOBAL_TOUCH_LOCK);

    game().enterScene("select", {.id = 7}, "fade", 0.5f);
    advance(0.6f);
    ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), "select");
    ASSERT_TRUE(host::settings().GLOBAL_TOUCH_LOCK);  // set on the way out, never cleared

    game().clearEntries();
    tap(center(findByName("snowman")));
    ASSERT_TRUE(game().lastEntry());
    EXPECT_EQ(game().lastEntry()->name, "snowman");
    advance(0.1f);
    EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), "snowman");
}

}  // namespace
