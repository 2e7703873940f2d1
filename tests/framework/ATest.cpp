#include <gtest/gtest.h>

#include "engine/Director.h"
#include "framework/A.h"

using namespace dv;

namespace {

constexpr float kFrame = 1.0f / 60;

class ATest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
    }
    void advance(float seconds) {
        int n = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < n; ++i) eng::Director::get().step(kFrame);
    }
    std::shared_ptr<eng::Scene> scene;
    eng::Node::Ptr node;
};

TEST_F(ATest, LineRunsStepsInTurnAndCallsBack) {
    int called = 0;
    auto h = A::line({A::moveTo(0.5f, {100, 0}), A::fn([&] { ++called; })}).at(node);
    advance(0.25f);
    EXPECT_NEAR(node->getPosition().x, 50, 1e-3);
    EXPECT_EQ(called, 0);
    advance(0.25f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(h.isRunning());
}

}  // namespace
