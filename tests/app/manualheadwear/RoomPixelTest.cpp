// The headband room on drawn frames at the common window shapes: its wall and floor cover the
// whole window once the iris has opened, and again when the room is zoomed for the leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Headless.h"
#include "tests/app/manualheadwear/HeadwearKit.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Shapes.h"

namespace manualheadwear::test {
namespace {

class RoomAtShape : public kit::AtShape<HeadwearFixture> {
protected:
    // The first window pixel that shows the clear colour, or "".
    [[nodiscard]] std::string uncovered() {
        const eng::Image img = draw();
        const eng::Color4B c = kit::kClearColour;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
            if (img.rgba[i] == c.r && img.rgba[i + 1] == c.g && img.rgba[i + 2] == c.b) {
                const size_t p = i / 4;
                return "clear colour at pixel (" + std::to_string(p % static_cast<size_t>(img.width)) + ", " +
                       std::to_string(p / static_cast<size_t>(img.width)) + ")";
            }
        return "";
    }
};

TEST_P(RoomAtShape, WallAndFloorCoverTheWindowBeforeAndAfterTheZoom) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    toRattans();
    // The iris has opened (2.5 s) and its mask is gone.
    advance(1.5f);
    EXPECT_EQ(uncovered(), "");
    putRattan(1);
    putRattan(2);
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Leaves; }, 6));
    EXPECT_EQ(uncovered(), "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoomAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
}  // namespace manualheadwear::test
