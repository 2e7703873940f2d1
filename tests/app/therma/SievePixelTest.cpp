// The sieve of the egg popup on a drawn frame at the common window shapes: all six eggs lie
// inside the window and are drawn there, and the sieve's body ends inside the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/therma/node/Egg.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/therma/ThermaFixture.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Shapes.h"

namespace therma::test {
namespace {

using eng::Vec2;

class SieveAtShape : public kit::AtShape<ThermaFixture> {};

// The colours an egg shows in the sieve: a light or a dark one, seen bare or through the
// sieve's translucent front (170, 140, 90 at alpha 140).
bool eggColour(eng::Color4B c) {
    struct Rgb {
        float r, g, b;
    };
    const Rgb eggs[] = {{248, 238, 220}, {194, 148, 102}};
    const float a = 140.0f / 255;
    for (const Rgb& e : eggs)
        for (const bool front : {false, true}) {
            const Rgb want = front ? Rgb{e.r * (1 - a) + 170 * a, e.g * (1 - a) + 140 * a, e.b * (1 - a) + 90 * a} : e;
            if (std::abs(c.r - want.r) <= 10 && std::abs(c.g - want.g) <= 10 && std::abs(c.b - want.b) <= 10)
                return true;
        }
    return false;
}

TEST_P(SieveAtShape, EveryEggOfTheSieveIsDrawnInsideTheWindow) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    ASSERT_TRUE(toSieve());
    const eng::Image img = draw();
    ASSERT_EQ(img.width, GetParam().w);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        Egg* egg = thermaplay::Road::sieveEgg(n);
        ASSERT_TRUE(egg);
        const eng::Rect box = egg->getWorldBoundingBox();
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), dv::V::w());
        EXPECT_GE(box.minY(), 0);
        EXPECT_LE(box.maxY(), dv::V::h());
        // The egg's right-hand side, below the label on its middle rows: some egg is drawn there.
        const Vec2 rim{box.maxX() - 0.15f * box.size.width, box.midY() - 0.25f * box.size.height};
        ASSERT_LT(rim.x, dv::V::w());
        const eng::Color4B c = kit::framePixel(img, rim);
        EXPECT_TRUE(eggColour(c)) << "drawn (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ") at ("
                                  << rim.x << ", " << rim.y << ")";
    }
    // The sieve's own body stops short of the window's right edge: the last column shows what
    // lies behind it on every row of the sieve.
    for (float y = 70; y <= 310; y += 10) {
        const eng::Color4B edge = kit::framePixel(img, {dv::V::w() - 0.5f, y});
        EXPECT_FALSE(std::abs(edge.r - 200) <= 8 && std::abs(edge.g - 176) <= 8 && std::abs(edge.b - 120) <= 8)
            << "the sieve's body reaches the right edge at y " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SieveAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
}  // namespace therma::test
