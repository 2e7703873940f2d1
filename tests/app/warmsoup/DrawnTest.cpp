// The serving as drawn at the common window shapes: the seated heroine sits behind the table,
// whose front board hides her legs and hands while her chest shows above it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/FrontPanda.h"
#include "engine/render/Headless.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Shapes.h"

namespace {

using eng::Vec2;

class ServingDrawn : public kit::AtShape<kit::Fixture> {
protected:
    [[nodiscard]] static warmsoup::Main* main() {
        auto* s = dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene());
        return s ? s->getMainLayer<warmsoup::Main>() : nullptr;
    }
};

bool near(eng::Color4B c, int r, int g, int b) {
    return std::abs(c.r - r) <= 10 && std::abs(c.g - g) <= 10 && std::abs(c.b - b) <= 10;
}

TEST_P(ServingDrawn, TheTableBoardHidesHerLegsAndHandsAndHerChestShowsAboveIt) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    // The direct start at the feeding: she sits at (W/2, 274.3), scale 1.2, waiting.
    host::game().enterScene("warmsoup", {.isSoupFinish = true, .isEatSoup = true});
    advance(3);
    auto* m = main();
    ASSERT_TRUE(m && m->_sitPobo);
    const eng::Image img = draw();
    // Her winter dress (120, 170, 230), sleeves and mittens included, shows nowhere below the
    // table's top in the band she sits in; above it, her scarf (200, 60, 60) and dress show.
    const float w2 = dv::V::w_2();
    auto dress = [&](Vec2 layer) { return near(kit::framePixel(img, m->convertToWorldSpace(layer)), 120, 170, 230); };
    auto scarf = [&](Vec2 layer) { return near(kit::framePixel(img, m->convertToWorldSpace(layer)), 200, 60, 60); };
    int below = 0, above = 0;
    for (float x = w2 - 130; x <= w2 + 130; x += 4) {
        for (float y = 60; y <= 150; y += 4) below += dress({x, y});
        for (float y = 190; y <= 240; y += 4) above += dress({x, y}) || scarf({x, y});
    }
    EXPECT_EQ(below, 0) << "her legs, hands or body show in front of the table";
    EXPECT_GT(above, 20) << "her chest is hidden";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ServingDrawn, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
