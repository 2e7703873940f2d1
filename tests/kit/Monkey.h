#pragma once
// The monkey: enters a scene through the host's game object and sends seeded random touches
// (taps, drags, several fingers at once; half of them aimed at touchable nodes) for a stretch
// of simulated time. Run it inside a kit::Fixture, whose spy fails the test on any error.
//
// A scene joins the parametrised monkey test (every registered scene, several seeds) with
//   KIT_MONKEY_SCENE("snowman");
//   KIT_MONKEY_SCENE("snowman", .quickType = 5);     // with a parameter table
// in any test file.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Params.h"

namespace kit {

struct MonkeyScene {
    std::string name;
    dv::Params params;
    float seconds = 30;
};

// Returns true so it can initialise a static.
bool registerMonkeyScene(const std::string& name, dv::Params params = {}, float seconds = 30);
[[nodiscard]] const std::vector<MonkeyScene>& monkeyScenes();

struct MonkeyReport {
    int events = 0;       // touch events sent
    int aimed = 0;        // gestures that started on a touchable node
    int frames = 0;
    float inScene = 0;    // seconds with the scene shown
};

// With `stay`, the monkey presses no back key and enters the scene again whenever it has left
// (by its back button or its own hand-over), until `seconds` have passed with it shown.
MonkeyReport runMonkey(const std::string& scene, const dv::Params& params, float seconds, uint64_t seed,
                       bool stay = false);

}  // namespace kit

#define KIT_MONKEY_CONCAT_INNER(a, b) a##b
#define KIT_MONKEY_CONCAT(a, b) KIT_MONKEY_CONCAT_INNER(a, b)
#define KIT_MONKEY_SCENE(name, ...)                                                 \
    [[maybe_unused]] static const bool KIT_MONKEY_CONCAT(kitMonkey_, __LINE__) =   \
        ::kit::registerMonkeyScene(name, ::dv::Params{__VA_ARGS__})
