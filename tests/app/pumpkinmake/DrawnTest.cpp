// The batter scene on drawn frames at the common window shapes: once the four crusts are laid
// the crust plate has left the window whole, through the pour and the sprinkles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/pumpkinmake/MakeKit.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Shapes.h"

namespace {

class BatterAtShape : public kit::AtShape<makekit::Fixture> {
protected:
    // The plate's colour (236, 236, 242) on the window's last column, on any row the plate
    // spans at its height.
    [[nodiscard]] std::string plateOnTheRightEdge() {
        const eng::Image img = draw();
        for (float y = 30; y <= 290; y += 5) {
            const eng::Color4B c = kit::framePixel(img, {dv::V::w() - 0.5f, y});
            if (std::abs(c.r - 236) <= 4 && std::abs(c.g - 236) <= 4 && std::abs(c.b - 242) <= 4)
                return "the plate shows at the right edge at y " + std::to_string(y);
        }
        return "";
    }
};

TEST_P(BatterAtShape, TheCrustPlateLeavesTheWindowWholeAfterTheFourthCrust) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    enter(4);
    ASSERT_TRUE(road.crusts()) << road.failure;
    auto plate = main->filling().skinplate();
    ASSERT_TRUE(plate);
    // Sent to V.w + 200: nothing of it is left in the window while the bowl pours.
    EXPECT_GE(plate->getWorldBoundingBox().minX(), dv::V::w());
    EXPECT_EQ(plateOnTheRightEdge(), "");
    ASSERT_TRUE(road.pourHeld()) << road.failure;
    ASSERT_TRUE(until([&] { auto* ui = Road::panel(); return ui && ui->numberOfRunningActions() == 0; }, 3));
    EXPECT_EQ(plateOnTheRightEdge(), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, BatterAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
