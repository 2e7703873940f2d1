// The skirt's photo as drawn: every leaf and flower of the skirt is in it, on a narrow and on
// a wide screen, and the heroine then wears it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/gfx/Png.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/manualskirt/SkirtKit.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"

namespace manualskirt::test {
namespace {

class SkirtPhoto : public kit::DrawnSuite<SkirtFixture> {
protected:
    static eng::Color4B at(const eng::Image& img, eng::Rect r, Vec2 screen) {
        const int x = std::clamp(static_cast<int>(screen.x - r.origin.x), 0, img.width - 1);
        const int y = std::clamp(static_cast<int>(r.origin.y + r.size.height - screen.y), 0, img.height - 1);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(SkirtPhoto, ItHoldsEveryLeafAndFlowerOnNarrowAndWideScreens) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    struct Case {
        float width, height, xOffset;
    };
    for (const Case c : {Case{1024, 768, 0}, Case{1216, 640, 128}}) {
        SCOPED_TRACE("X_OFFSET " + std::to_string(c.xOffset));
        eng::Director::reset();
        host::fitWindow(host::settings(), c.width, c.height);
        host::apply(host::settings());
        ASSERT_NEAR(host::settings().X_OFFSET, c.xOffset, 0.5f);
        toStage(Stage::Flowers, {.stage = 2});
        for (int s = 1; s <= 5; ++s) dropFlower(1 + (s - 1) % 3, spotAt(s));
        ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Wearing; }, 3));
        EXPECT_TRUE(main()->_photoTaken);
        const eng::Rect r = fig()->shotRect();
        eng::Image img;
        ASSERT_TRUE(eng::readPng(skirtPhotoPath(), img));
        EXPECT_NEAR(img.width, r.size.width, 1);
        EXPECT_NEAR(img.height, r.size.height, 1);
        int pieces = 0;
        auto check = [&](const SkirtPiece* p) {
            const eng::Rect b = p->getWorldBoundingBox();
            const Vec2 mid{b.midX(), b.midY()};
            EXPECT_TRUE(r.contains(mid)) << p->getClassName() << " " << p->_id;
            EXPECT_GT(at(img, r, mid).a, 200) << p->getClassName() << " " << p->_id;
            ++pieces;
        };
        for (auto& row : fig()->_lineids1)
            for (auto& w : row) check(w.lock().get());
        for (auto& w : fig()->_lineids) check(w.lock().get());
        EXPECT_EQ(pieces, 15 + 5);
        // Outside the skirt's ellipse the photo is transparent.
        EXPECT_EQ(at(img, r, {r.minX() + 1, r.maxY() - 1}).a, 0);
        advance(1.1f);
        EXPECT_EQ(main()->_pobo->getBone("syz_st").displayFile(), skirtPhotoPath());
    }
    host::fitWindow(host::settings(), 1024, 768);
    host::apply(host::settings());
}

TEST_F(SkirtPhoto, TheFlowerStageIsDrawnWithThePopupOverTheDimmedRoom) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    toStage(Stage::Flowers, {.stage = 2});
    dropFlower(1, spotAt(1));
    gl()->renderer->renderFrame();
    const eng::Image img = gl()->renderer->readPixels();
    ASSERT_FALSE(img.empty());
    auto pixel = [&](Vec2 p) {
        const int x = static_cast<int>(p.x * static_cast<float>(img.width) / dv::V::w());
        const int y = static_cast<int>((dv::V::h() - p.y) * static_cast<float>(img.height) / dv::V::h());
        const uint8_t* q = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return eng::Color4B{q[0], q[1], q[2], q[3]};
    };
    // The flower on spot 1 in its colour (250, 120, 160) under the frame's light overlay
    // (white at 30 of 255).
    auto flower = fig()->_lineids.front().lock();
    ASSERT_TRUE(flower);
    const eng::Rect fb = flower->getWorldBoundingBox();
    const eng::Color4B f = pixel({fb.midX(), fb.midY() + 10});
    const float k = 30.0f / 255;
    EXPECT_NEAR(f.r, 250 + (255 - 250) * k, 4);
    EXPECT_NEAR(f.g, 120 + (255 - 120) * k, 4);
    EXPECT_NEAR(f.b, 160 + (255 - 160) * k, 4);
    // The room under the popup's mask is dimmed: the carpet is far darker than its picture.
    EXPECT_LT(pixel({dv::V::w_2() + 240, 90}).r, 120);
    // The wall reaches the top of the 4:3 window (a shorter wall left a black strip there).
    EXPECT_GT(pixel({dv::V::w_2() - 300, dv::V::h() - 2}).r, 40);
    // The bar's first page, the flower just used back in its place, shows through the bar's
    // light cover (an opaque cover from another activity's table once hid every one of them).
    auto bar = main()->_scrollview;
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->_items.size(), 5u);
    EXPECT_EQ(bar->scrolled(), 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(kit::barItemDrawn(img, *bar, i));
}

}  // namespace
}  // namespace manualskirt::test
