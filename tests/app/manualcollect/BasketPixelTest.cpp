// The basket on drawn frames at the common window shapes: it stands wholly inside the window
// with its grass tuft only at its foot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/manualcollect/CollectKit.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Shapes.h"

namespace manualcollect::test {
namespace {

class BasketAtShape : public kit::AtShape<CollectFixture> {
protected:
    static bool near(eng::Color4B c, int r, int g, int b, int tol = 10) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }
};

TEST_P(BasketAtShape, TheBasketStandsInsideTheWindowWithGrassOnlyAtItsFoot) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    toFirstGuide();
    clearFirstGuide();
    auto basket = main()->_basket;
    ASSERT_TRUE(basket);
    const eng::Rect b = basket->getWorldBoundingBox();
    EXPECT_GE(b.minY(), 0) << "the basket's bottom";
    EXPECT_GE(b.minX(), 0);
    const eng::Image img = draw();
    // Its lower corners are drawn in the basket's colours (its front (160, 100, 50) or its
    // back (180, 120, 60)), just above its bottom edge (and its outline).
    for (const float fx : {0.08f, 0.92f}) {
        const eng::Color4B c = kit::framePixel(img, {b.minX() + fx * b.size.width, b.minY() + 9});
        EXPECT_TRUE(near(c, 160, 100, 50) || near(c, 180, 120, 60))
            << "corner at " << fx << ": (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
    }
    // The tuft (100, 160, 70) stands in front of its foot only: nowhere above its lowest fifth.
    int grass = 0;
    for (float y = b.minY() + 0.2f * b.size.height; y < b.maxY(); y += 2)
        for (float x = b.minX() + 2; x < b.maxX() - 2; x += 2)
            if (near(kit::framePixel(img, {x, y}), 100, 160, 70, 4)) ++grass;
    EXPECT_EQ(grass, 0) << "grass over the basket's front";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BasketAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
}  // namespace manualcollect::test
