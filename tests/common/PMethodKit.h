#pragma once
// A running scene with one full-screen layer and a fresh helper table per test (the
// process-wide PMethod is the same class; a fresh one keeps tests apart).
#include <memory>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/Node.h"
#include "tests/kit/Kit.h"

namespace commontest {

class PMethodTest : public kit::Fixture {
protected:
    void SetUp() override {
        kit::Fixture::SetUp();
        scene = eng::Scene::create();
        eng::Director::get().runWithScene(scene);
        layer = dv::Layer::create();
        layer->to(scene.get());
        step();
        t0_ = eng::Director::get().time();
    }

    // Steps until `t` seconds have passed since the test's scene began.
    void until(double t) {
        while (eng::Director::get().time() - t0_ < t - 1e-6) step();
    }
    [[nodiscard]] double now() const { return eng::Director::get().time() - t0_; }

    std::shared_ptr<dv::Sprite> sprite(eng::Node* parent, eng::Vec2 at, const std::string& file = "test/box100.png") {
        auto s = dv::Sprite::create(file);
        s->to(parent).p(at);
        return s;
    }
    // How many times the clip was started since the test began.
    static int started(const std::string& clip) {
        int n = 0;
        for (const auto& c : eng::Mixer::get().history()) n += c == clip ? 1 : 0;
        return n;
    }

    double t0_ = 0;
    common::PublicMethod pm;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<dv::Layer> layer;
};

}  // namespace commontest
