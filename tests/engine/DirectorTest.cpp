#include <gtest/gtest.h>

#include "engine/Director.h"

using namespace eng;

TEST(Director, StepAdvancesSimulatedTime) {
    Director::reset();
    auto& d = Director::get();
    d.runWithScene(Scene::create());
    for (int i = 0; i < 60; ++i) d.step(1.0f / 60);
    EXPECT_NEAR(d.time(), 1.0, 1e-6);
    EXPECT_EQ(d.frames(), 60u);
}
