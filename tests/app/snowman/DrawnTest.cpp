// The snowman's world as drawn at the common window shapes (4:3, 16:9, 19.5:9): the snow
// grounds, sky and river cover the whole window on both screens and while the camera pans;
// the rolling ball runs in the track it clears in the snow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/TextureSprite.h"
#include "engine/Sprite.h"
#include "engine/armature/Armature.h"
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

// The ball bone's picture in the side heroine's armature.
eng::Sprite* ballPicture(SidePanda& side) {
    for (auto& joint : side.getChildren())
        if (joint->getName() == "spb_xue8")
            for (auto& c : joint->getChildren())
                if (auto* s = dynamic_cast<eng::Sprite*>(c.get())) return s;
    return nullptr;
}

TEST_P(SnowmanDrawn, TheRollingBallRunsInTheTrackItClears) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    enter({.quickType = 4});
    Main* m = main();
    ASSERT_TRUE(m);
    ASSERT_TRUE(advanceUntil([&] { return m->_sidePobo && !m->_sidePobo->_lock; }, 8));
    SidePanda& side = *m->_sidePobo;
    auto ground = m->_bg1_right.lock();
    ASSERT_TRUE(ground);
    eng::Sprite* ball = ballPicture(side);
    ASSERT_TRUE(ball);
    // A finger on her touch mask rubs her to the right, then back to the left: she faces
    // each way in turn, and the ball grows.
    const Vec2 finger{200, 300};
    down(0, finger);
    step();
    struct Leg {
        const char* facing;
        float from, to;
    };
    for (const Leg leg : {Leg{"right", 0, 240}, Leg{"left", 240, 120}}) {
        SCOPED_TRACE(leg.facing);
        const int n = 12;
        for (int i = 1; i <= n; ++i) {
            move(0, finger + Vec2{leg.from + (leg.to - leg.from) * static_cast<float>(i) / n, 0});
            step();
        }
        ASSERT_EQ(side.flipX(), std::string(leg.facing) == "left");
        // The ball's lowest drawn row and the column through it.
        const eng::Image b = alone(*ball);
        int bottom = -1, column = -1;
        for (int y = b.height - 1; y >= 0 && bottom < 0; --y)
            for (int x = 0; x < b.width; ++x)
                if (alpha(b, x, y) >= 160) {
                    bottom = y, column = x;
                    break;
                }
        ASSERT_GE(bottom, 0) << "the ball is not drawn";
        // The track in that column: the erased run of the ground above the snow at the
        // window's bottom.
        const eng::Image g = alone(*ground);
        int y = g.height - 1;
        while (y >= 0 && alpha(g, column, y) >= 128) --y;
        const int trackBottom = y;
        while (y >= 0 && alpha(g, column, y) < 128) --y;
        const int trackTop = y + 1;
        ASSERT_TRUE(trackBottom < g.height - 1 && y >= 0)
            << "no cleared track between snow under the ball (column " << column << " of " << g.width << ")";
        const int height = trackBottom - trackTop + 1;
        // The ball stands on the cleared ground: its lowest point lies in the middle half of
        // the track below it (rows from the top of the frame).
        EXPECT_GE(bottom, trackTop + height / 4) << "the ball rides above its track " << trackTop << ".." << trackBottom;
        EXPECT_LE(bottom, trackBottom - height / 4) << "the ball sinks below its track " << trackTop << ".." << trackBottom;
    }
    up(0, finger);
    step();
}

INSTANTIATE_TEST_SUITE_P(Shapes, SnowmanDrawn, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
}  // namespace snowman::test
