#pragma once
// Helpers for the snowman tests: enter the scene, reach its main layer, and turn stage-frame
// places into the screen points a finger touches.
#include <string>

#include "app/snowman/layer/MainLayer.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/Params.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"

namespace snowman::test {

class SnowmanFixture : public kit::Fixture {
protected:
    // Enters "snowman" with the table and lets it build.
    void enter(const dv::Params& params = {}) {
        host::game().enterScene("snowman", params);
        step();
        step();
    }
    [[nodiscard]] static Main* main() {
        auto* scene = eng::Director::get().getRunningScene();
        if (!scene) return nullptr;
        for (auto& c : scene->getChildren())
            if (auto* m = dynamic_cast<Main*>(c.get())) return m;
        return nullptr;
    }
    // A place of the stage frame as a screen point.
    [[nodiscard]] static eng::Vec2 stage(eng::Vec2 place) { return main()->_leftNode->convertToWorldSpace(place); }
    // How many times a clip started since the mixer's history was last cleared.
    [[nodiscard]] static int played(const std::string& clip) {
        int n = 0;
        for (const auto& c : eng::Mixer::get().history())
            if (c == clip) ++n;
        return n;
    }
    // Steps until `done` holds or `limit` seconds have passed; true when it held.
    template <class F>
    bool advanceUntil(F&& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kit::kFrame + 0.5f); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

}  // namespace snowman::test
