// The band's photo as drawn: the band and its five hanging leaves on a transparent ground,
// in the rectangle around the band (turned from the model's space into screen points while
// the room is zoomed 1.3).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "engine/gfx/Png.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Headless.h"
#include "tests/app/manualheadwear/HeadwearKit.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"

namespace manualheadwear::test {
namespace {

class BandPhoto : public kit::DrawnSuite<HeadwearFixture> {
protected:
    static eng::Color4B at(const eng::Image& img, eng::Rect r, Vec2 screen) {
        const int x = static_cast<int>(screen.x - r.origin.x);
        const int y = static_cast<int>(r.origin.y + r.size.height - screen.y);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(BandPhoto, ItHoldsTheBandAndItsHangingLeavesOnATransparentGround) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    toLeaves();
    hang(1, 1);
    hang(2, 2);
    hang(3, 3);
    hang(1, 4);
    hang(2, 5);
    ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Photo; }, 2));
    EXPECT_TRUE(main()->_photoTaken);
    const eng::Rect r = main()->_twinerattan->shotRect();
    // The room is still zoomed: the rectangle is 1.3 times the model-space one.
    const eng::Rect box = main()->_twinerattan->getBoundingBox();
    EXPECT_NEAR(r.size.width, (box.size.width + 35) * 1.3f, 0.5f);
    EXPECT_NEAR(r.size.height, (box.size.height + 255) * 1.3f, 0.5f);
    eng::Image img;
    ASSERT_TRUE(eng::readPng(rattanPhotoPath(), img));
    EXPECT_NEAR(img.width, r.size.width, 1);
    EXPECT_NEAR(img.height, r.size.height, 1);
    // Every hanging leaf shows in its colour, half-way down from where it hangs.
    const std::array<eng::Color3B, 3> colours{{{255, 158, 68}, {255, 58, 89}, {255, 79, 107}}};
    int seen = 0;
    for (auto& w : main()->_twinerattan->_lineids) {
        auto leaf = w.lock();
        ASSERT_TRUE(leaf);
        const eng::Rect lb = leaf->getWorldBoundingBox();
        const eng::Color3B want = colours[static_cast<size_t>(leaf->_kind) - 1];
        // Some of the leaf shows beside the ring (it hangs behind the band).
        int shown = 0;
        for (float fx = 0.2f; fx < 0.85f; fx += 0.15f)
            for (float fy = 0.2f; fy < 0.85f; fy += 0.15f) {
                const Vec2 q{lb.minX() + fx * lb.size.width, lb.minY() + fy * lb.size.height};
                if (!r.contains(q)) continue;
                const eng::Color4B c = at(img, r, q);
                if (c.a == 255 && std::abs(c.r - want.r) < 12 && std::abs(c.g - want.g) < 12 && std::abs(c.b - want.b) < 12)
                    ++shown;
            }
        EXPECT_GT(shown, 3) << "spot " << leaf->_id;
        ++seen;
        EXPECT_GE(lb.minY(), r.minY() - 0.5f) << "spot " << leaf->_id << " hangs below the photo";
    }
    EXPECT_EQ(seen, 5);
    // The corners are transparent; the band's middle is the band.
    EXPECT_EQ(at(img, r, {r.minX() + 2, r.maxY() - 2}).a, 0);
    EXPECT_EQ(at(img, r, {r.maxX() - 2, r.minY() + 2}).a, 0);
    const eng::Vec2 mid = main()->_twinerattan->worldpoint();
    EXPECT_EQ(at(img, r, mid + Vec2{0, 70 * 1.3f}).a, 255);
}

// The leaf bar as drawn once it is open for drags: its first page of leaves shows through the
// bar's light cover.
TEST_F(BandPhoto, TheOpenLeafBarShowsItsLeaves) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    toLeaves();
    gl()->renderer->renderFrame();
    const eng::Image img = gl()->renderer->readPixels();
    auto bar = main()->_scrollview;
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->_items.size(), 6u);
    EXPECT_EQ(bar->scrolled(), 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(kit::barItemDrawn(img, *bar, i));
}

}  // namespace
}  // namespace manualheadwear::test
