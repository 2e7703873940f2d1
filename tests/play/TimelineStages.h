#pragma once
// What the activities' timeline tests add to the kit's recorder (tests/kit/Timeline.h): the
// touches as marks, checks run at the first frame a stage is reached, places checked one by
// one, and voice lengths set for a test, so the times do not hang on res/.
//
//   kit::Recorder rec;
//   stages::markTouches(rec);                         // "mark touch", "mark release"
//   stages::at(rec, "bar in", [] { return bar && bar->arrived(); },
//              [] { stages::expectPlace(bar, {864, 280}, 100, "the bar"); });
//   ... drive the road ...
//   EXPECT_TRUE(stages::reached(rec, "bar in"));
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "tests/kit/Timeline.h"

namespace stages {

// "mark touch" when a finger is claimed while none was, "mark release" when the last lets go
// (once at the start, before any touch).
inline void markTouches(kit::Recorder& rec) {
    rec.when("touch", [] { return eng::Director::get().touch().liveTouches() > 0; });
    rec.when("release", [] { return eng::Director::get().touch().liveTouches() == 0; });
}

// "mark NAME" at the first step after which `reached` holds; `check` runs at that step.
inline void at(kit::Recorder& rec, const std::string& name, std::function<bool()> reached,
               std::function<void()> check) {
    auto done = std::make_shared<bool>(false);
    rec.when(name, [=] {
        if (!*done && reached()) {
            *done = true;
            check();
        }
        return *done;
    });
}
[[nodiscard]] inline bool reached(const kit::Recorder& rec, const std::string& name) {
    return rec.count("mark " + name) > 0;
}

// One object's place in its parent and its z order (kit::placed for one row).
inline void expectPlace(const eng::Node* n, eng::Vec2 p, std::optional<int> z, const std::string& what,
                        float tol = 0.5f) {
    EXPECT_TRUE(kit::placed({{what, n, p, z, tol}}));
}

// Sets clip lengths for the test (the kit's fixture puts the table back when the test ends);
// kept as a member of a fixture, they are set before its SetUp.
class Lengths {
public:
    Lengths(std::initializer_list<std::pair<const char*, double>> set) {
        for (auto& [clip, s] : set) eng::Mixer::get().setLength(clip, s);
    }
};

}  // namespace stages
