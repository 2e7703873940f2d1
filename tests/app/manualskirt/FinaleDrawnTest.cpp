// The skirt scene's finale on drawn frames at the common window shapes: the iris opens on the
// heroine's head, and the band she wears stays inside the window once the room shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Sprite.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/manualskirt/SkirtKit.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Shapes.h"

namespace manualskirt::test {
namespace {

class FinaleAtShape : public kit::AtShape<SkirtFixture> {
protected:
    // The picture a bone of the heroine shows.
    [[nodiscard]] static eng::Sprite* bonePicture(const char* bone) {
        if (eng::Node* joint = main()->_pobo->findByName(bone))
            for (auto& c : joint->getChildren())
                if (auto* s = dynamic_cast<eng::Sprite*>(c.get())) return s;
        return nullptr;
    }
};

TEST_P(FinaleAtShape, TheIrisOpensOnHerHeadAndHerBandStaysInTheWindow) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    enter({.stage = 3});
    eng::Node* iris = findByClass("Iris");
    ASSERT_TRUE(iris);
    auto follow = common::PMethod.of(iris)._follow.lock();
    ASSERT_TRUE(follow);
    eng::Sprite* head = bonePicture("syz_tou");
    eng::Sprite* band = bonePicture("syz_mao_s");
    ASSERT_TRUE(head && head->getTexture() && band);
    // A little open: what shows at the hole's centre is her head, or the band she wears on it.
    ASSERT_TRUE(advanceUntil([&] { return follow->getScaleX() > 0.1f; }, 1));
    const Vec2 centre = follow->convertToWorldSpace({follow->getContentSize().width / 2, follow->getContentSize().height / 2});
    const eng::Color4B seen = kit::framePixel(draw(), centre);
    auto shows = [&](const eng::Sprite& s) {
        const eng::Color4B own = kit::texelAt(s, centre);
        return own.a > 200 && std::abs(seen.r - own.r) + std::abs(seen.g - own.g) + std::abs(seen.b - own.b) <= 12;
    };
    EXPECT_TRUE(kit::texelAt(*head, centre).a > 200) << "the hole's centre (" << centre.x << ", " << centre.y << ") is not on her head";
    EXPECT_TRUE(shows(*head) || shows(*band))
        << "at the hole's centre the frame shows (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b) << ")";

    // Open: the band's drawn pixels keep clear of the window's edges.
    ASSERT_TRUE(advanceUntil([this] { return !findByClass("Iris"); }, 4));
    ASSERT_TRUE(band->isVisibleInTree());
    const eng::Image b = alone(*band);
    int top = -1, bottom = -1, left = b.width, right = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (alpha(b, x, y) >= 128) {
                if (top < 0) top = y;
                bottom = y, left = std::min(left, x), right = std::max(right, x);
            }
    ASSERT_GE(top, 0) << "the band is not drawn";
    EXPECT_GT(top, 2) << "the band touches the window's top";
    EXPECT_LT(bottom, b.height - 3);
    EXPECT_GT(left, 2);
    EXPECT_LT(right, b.width - 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FinaleAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
}  // namespace manualskirt::test
