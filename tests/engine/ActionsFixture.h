#pragma once
// The fixture of the action tests: a fresh director running one scene with one node, the log
// collected, and frame steps of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"

namespace eng::actiontest {

constexpr float kFrame = 1.0f / 60;

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        previousSink = setLogSink([this](const std::string& line) { logs.push_back(line); });
        scene = Scene::create();
        Director::get().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override {
        setErrorHandler(nullptr);
        setLogSink(previousSink);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::get().step(kFrame);
    }
    // The frame (1-based) in which fn is first seen true, stepping at most `limit` frames.
    template <class F>
    int frameWhen(F fn, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Director::get().step(kFrame);
            if (fn()) return i;
        }
        return -1;
    }
    LogSink previousSink;
    std::vector<std::string> logs;
    std::shared_ptr<Scene> scene;
    Node::Ptr node;
};

}  // namespace eng::actiontest
