#pragma once
// The batter scene for the stage tests: entered through the game object (with a start stage
// when given), the main layer at hand, and what the mixer has heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/Mixer.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/play/PumpkinBakeRoad.h"

namespace makekit {

class Fixture : public kit::Fixture {
protected:
    using Vec2 = eng::Vec2;
    using Road = bakeroad::BakeRoad;

    void enter(std::optional<int> stage = std::nullopt) {
        host::game().enterScene("pumpkinmake", {.stage = stage});
        step();
        main = Road::kitchen();
        ASSERT_TRUE(main);
    }
    // Times a clip was started since the scene began.
    [[nodiscard]] static int heard(const std::string& clip) {
        const auto& h = eng::Mixer::get().history();
        return static_cast<int>(std::count(h.begin(), h.end(), clip));
    }
    template <class F>
    bool until(F done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && !done(); ++f) step();
        return done();
    }

    pumpkinmake::Main* main = nullptr;
    Road road;  // its gestures step the same director
};

}  // namespace makekit
