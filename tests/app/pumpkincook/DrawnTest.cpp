// What the child sees of the steaming scene, on drawn pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/GlRenderer.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/pumpkincook/CookKit.h"
#include "tests/kit/Drawn.h"

namespace {

using eng::Vec2;
using pumpkincook::Stage;

class CookDrawn : public kit::DrawnSuite<cookkit::Fixture> {
protected:
    static bool near(eng::Color4B got, eng::Color3B want, int tol = 8) {
        return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
    }
    // A point on a piece's top part, above its shadow.
    static Vec2 onPiece(const pumpkinhandle::Block* b) { return b->convertToWorldSpace({b->cw() / 2, b->ch() * 0.8f}); }
};

TEST_F(CookDrawn, RawPiecesGoInTheFlameBurnsAndTheCookedPlateShowsOverTheDarkenedKitchen) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    toReady();
    eng::Image img = frame();
    // The raw pieces in the pot, between the water and the front rim.
    int raw = 0;
    for (auto& b : plate()->_foodTab) raw += near(at(img, onPiece(b.get())), {244, 150, 40});
    EXPECT_GE(raw, 3) << "the rim may cover the lowest pieces";
    light(1.0f);
    img = frame();
    const Vec2 flame{412.3f + host::settings().X_OFFSET, 70 + 30};
    const eng::Color4B f = at(img, flame);
    // The flame's orange (drawn at 90 per cent over the stove) under the pot.
    EXPECT_GT(f.r, 220);
    EXPECT_GT(f.r - f.b, 130);
    advance(3.5f);
    press();
    advance(2.4f);
    ASSERT_EQ(main->stage(), Stage::Finished);
    img = frame();
    // The cooked pieces on the plate in the middle, over the mask.
    int cooked = 0;
    for (auto& b : plate()->_foodTab) cooked += near(at(img, onPiece(b.get())), {250, 196, 90});
    EXPECT_EQ(cooked, 5);
    // The kitchen's corner is darkened by the mask at 150.
    const eng::Color4B corner = at(img, {dv::V::w() - 20, 20});
    EXPECT_LT(corner.r, 120);
}

}  // namespace
