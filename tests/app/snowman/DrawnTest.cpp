// The snowman's world as drawn at the common window shapes (4:3, 16:9, 19.5:9): the snow
// grounds, sky and river cover the whole window on both screens and while the camera pans.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/snowman/SnowmanFixture.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Shapes.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class SnowmanDrawn : public kit::AtShape<SnowmanFixture> {
protected:
    // Pixels of the clear colour, counted on every second row and column.
    static int uncovered(const eng::Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; y += 2)
            for (int x = 0; x < img.width; x += 2) {
                const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
                n += p[0] == kit::kClearColour.r && p[1] == kit::kClearColour.g && p[2] == kit::kClearColour.b;
            }
        return n;
    }
};

// The snow ground's colour (245, 250, 255), within the filter's blur.
bool snow(eng::Color4B c) { return c.r >= 235 && c.g >= 240 && c.b >= 245; }

TEST_P(SnowmanDrawn, TheWorldCoversTheWindowOnBothScreensAndThroughThePan) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    // Quick start 4 pans to screen 2 at once: 2 s from the first screen to the second.
    enter({.quickType = 4});
    struct Moment {
        const char* what;
        float after;  // seconds since the last moment
    };
    for (const Moment m : {Moment{"screen 1", 0}, Moment{"mid-pan", 1}, Moment{"screen 2", 1.2f}}) {
        SCOPED_TRACE(m.what);
        advance(m.after);
        const eng::Image img = draw();
        ASSERT_EQ(img.width, GetParam().w);
        EXPECT_EQ(uncovered(img), 0);
        // The bottom row is snow from edge to edge: each ground spans its whole screen, down
        // to the window's bottom, and the two meet without a gap.
        for (float fx : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}) {
            const Vec2 p{std::clamp(fx * dv::V::w(), 0.5f, dv::V::w() - 0.5f), 0.5f};
            const eng::Color4B c = kit::framePixel(img, p);
            EXPECT_TRUE(snow(c)) << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ") at x " << p.x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SnowmanDrawn, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
}  // namespace snowman::test
