/*
 * Checks the back button of a button layer: where it sits, and that a tap and the back key both
 * lead to the "select" scene. The fixture registers a small scene under a test name, starts it,
 * and hands out its button layer. The outcome is read from the game's last scene entry and from
 * the count of hot-update resets, which is cleared before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/common/layer/BaseButtonLayer.h"
#include "framework/Framework.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"

namespace {

class Button : public common::BaseButtonLayer {};

class WithButton : public dv::Scene {
public:
    explicit WithButton(const dv::Params& p) : Scene(p) {}
    std::vector<std::string> getLayerNames() const override { return {"button"}; }
    // Forwards the key to the same handler that the test expects a tap to reach; without a button
    // layer the key does nothing.
    void onKeypadBackHandler() override {
        if (auto* b = getButtonLayer<common::BaseButtonLayer>()) b->touchBackButtonEvent();
    }
};

class ButtonLayer : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        // Registering returns the entry that held the name before, if there was one; TearDown puts
        // it back.
        old_ = dv::registerScene("kitbutton", dv::sceneEntry<WithButton, void, void, Button>());
        dv::hotUpdate::clearCount();
    }
    void TearDown() override {
        dv::restoreScene("kitbutton", std::move(old_));
        kit::Fixture::TearDown();
    }
    // The pointer does not own the layer. It stays usable because the director goes on running the
    // scene after the local handle is gone.
    common::BaseButtonLayer* start() {
        auto scene = dv::createScene("kitbutton");
        eng::Director::get().runWithScene(scene);
        step();
        return scene->getButtonLayer<common::BaseButtonLayer>();
    }
    void expectBackToSelect() {
        const host::SceneEntryRecord* e = host::game().lastEntry();
        // A failed assertion leaves just this helper, which is enough to keep the lines below from
        // reading through a null entry.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, "select");
        EXPECT_TRUE(e->params.empty());
        EXPECT_EQ(e->transition, "fade");
        EXPECT_EQ(e->seconds, 0.5f);
        EXPECT_EQ(e->colour, (eng::Color3B{255, 255, 255}));
        EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
    }
    std::optional<dv::SceneEntry> old_;
};

TEST_F(ButtonLayer, TheBackButtonSitsInTheTopLeftCorner) {
    for (float width : {1024.0f, 1144.0f}) {
        // The size is set before the scene is built, so the button is placed for the width under
        // test.
        eng::Director::get().setVisibleSize({width, 768});
        auto* layer = start();
        ASSERT_TRUE(layer && layer->_backButton);
        EXPECT_FLOAT_EQ(layer->_backButton->px(), dv::getButtonX_Left());
        eng::Rect box = layer->_backButton->getWorldBoundingBox();
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), dv::getButtonX_Left() + 120);
        EXPECT_GE(box.minY(), 768 - 150);
        EXPECT_LE(box.maxY(), 768);
    }
}

TEST_F(ButtonLayer, ATapLeavesForSelect) {
    auto* layer = start();
    tap(center(layer->_backButton.get()));
    expectBackToSelect();
}

TEST_F(ButtonLayer, APressReleasedElsewhereDoesNothing) {
    auto* layer = start();
    drag(center(layer->_backButton.get()), {500, 400}, 5);
    // The fixture's own start does not count as an entry, so null means that the release led
    // nowhere.
    EXPECT_EQ(host::game().lastEntry(), nullptr);
    EXPECT_FLOAT_EQ(layer->_backButton->scale(), 1);
}

TEST_F(ButtonLayer, TheBackKeyDoesWhatTheButtonDoes) {
    start();
    eng::Director::get().backKey();
    step();
    expectBackToSelect();
}

}  // namespace
