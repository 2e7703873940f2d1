// What the child sees on the meadow: the basket in its place and the leaves on their spots,
// read back from a drawn frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GlRenderer.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/manualcollect/CollectKit.h"
#include "tests/kit/Drawn.h"

namespace manualcollect::test {
namespace {

class Meadow : public kit::DrawnSuite<CollectFixture> {
protected:
    // The drawn colour at a screen point.
    static eng::Color4B at(const eng::Image& img, Vec2 p) {
        const int x = static_cast<int>(p.x * static_cast<float>(img.width) / dv::V::w());
        const int y = static_cast<int>((dv::V::h() - p.y) * static_cast<float>(img.height) / dv::V::h());
        const uint8_t* q = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return {q[0], q[1], q[2], q[3]};
    }
    static bool near(eng::Color4B c, int r, int g, int b) {
        return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
    }
};

TEST_F(Meadow, TheBasketAndTheLeavesAreDrawnWhereTheyLie) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    toFirstGuide();
    clearFirstGuide();
    gl()->renderer->renderFrame();
    const eng::Image img = gl()->renderer->readPixels();
    ASSERT_FALSE(img.empty());
    const float X = host::settings().X_OFFSET;
    // The basket's body left of its grass tuft.
    EXPECT_TRUE(near(at(img, {60 + X, 20}), 180, 120, 60));
    // A fallen leaf of kind 1 and the withered leaf 7 on their spots (the leaf's upper half).
    Leaf* one = leafWithId(1);
    EXPECT_TRUE(near(at(img, one->p() + Vec2{0, 15}), 240, 140, 50));
    Leaf* seven = leafWithId(7);
    EXPECT_TRUE(near(at(img, seven->p() + Vec2{0, 15}), 140, 110, 70));
}

}  // namespace
}  // namespace manualcollect::test
