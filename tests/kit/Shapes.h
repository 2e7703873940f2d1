#pragma once
// The window shapes the drawn-frame tests run at: 4:3, 16:9 and 19.5:9. `useShape` fits the
// design screen to the shape (V, the offsets, BG_SCALE) after the fixture's set-up and before
// the scene is entered; draw with a headless context of the same size.
//
//   class Drawn : public kit::Fixture, public ::testing::WithParamInterface<kit::Shape> {};
//   INSTANTIATE_TEST_SUITE_P(Shapes, Drawn, ::testing::ValuesIn(kit::kShapes), kit::shapeName);
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "engine/Math.h"
#include "host/FrontEnd.h"
#include "host/Settings.h"

namespace kit {

struct Shape {
    const char* name;
    int w, h;
};
inline void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << " x " << s.h; }

inline constexpr std::array<Shape, 3> kShapes{{{"4x3", 1024, 768}, {"16x9", 1366, 768}, {"19x9", 2436, 1125}}};

inline std::string shapeName(const ::testing::TestParamInfo<Shape>& i) { return i.param.name; }

inline void useShape(const Shape& shape) {
    host::Settings s = host::settings();
    host::fitWindow(s, static_cast<float>(shape.w), static_cast<float>(shape.h));
    host::useSettings(s);
}

// A clear colour that no picture of the game uses.
inline constexpr eng::Color4B kClearColour{255, 0, 255, 255};

}  // namespace kit
