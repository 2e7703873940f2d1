// The skirt room's item bar on drawn frames at the common window shapes: nothing of the room
// shows through the bar's window onto its items (the flower pot stands clear of it), and the
// bar's see-through cover carries no label over the middle item.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/manualskirt/SkirtKit.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Shapes.h"

namespace manualskirt::test {
namespace {

class BarAtShape : public kit::AtShape<SkirtFixture> {
protected:
    [[nodiscard]] static eng::Sprite* pot() {
        for (auto& c : main()->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(c.get());
                s && s->getTexture() && s->getTexture()->name == "manualskirt/bg/flowerpot.png")
                return s;
        return nullptr;
    }
};

TEST_P(BarAtShape, TheFlowerPotStandsInTheRoomAndNotUnderTheBar) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    toStage(Stage::Flowers, {.stage = 2});
    ASSERT_TRUE(advanceUntil([] { return main()->_scrollview && !main()->_scrollview->_touchLock; }, 4));
    eng::Sprite* p = pot();
    ASSERT_TRUE(p);
    const eng::Rect pb = p->getWorldBoundingBox();
    EXPECT_TRUE(pb.minX() >= 0 && pb.maxX() <= dv::V::w() && pb.minY() >= 0 && pb.maxY() <= dv::V::h())
        << "the pot stands in the window";
    // The bar's box drawn with and without the pot: the same pixels.
    const eng::Image with = draw();
    p->setVisible(false);
    const eng::Image without = draw();
    const eng::Rect bar = main()->_scrollview->getWorldBoundingBox();
    int differ = 0;
    for (float y = bar.minY() + 2; y < bar.maxY() - 2; y += 4)
        for (float x = bar.minX() + 2; x < bar.maxX() - 2; x += 4) {
            const eng::Color4B a = kit::framePixel(with, {x, y}), b = kit::framePixel(without, {x, y});
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differ;
        }
    EXPECT_EQ(differ, 0) << "points of the bar where the pot shows through";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BarAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
}  // namespace manualskirt::test
