// What the child sees of the pumpkin opening scene, on drawn pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/GlRenderer.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/pumpkinhandle/HandleKit.h"
#include "tests/kit/Drawn.h"

namespace {

using eng::Vec2;
using pumpkinhandle::Stage;

class PumpkinDrawn : public kit::DrawnSuite<handlekit::Fixture> {
protected:
    static bool near(eng::Color4B got, eng::Color3B want, int tol = 6) {
        return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
    }
};

TEST_F(PumpkinDrawn, TheWholePumpkinThenTheCutPumpkinThenTheFivePiecesOnThePlate) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    enter();
    advance(0.6f);  // the landing's squash is over
    // Below the lid and the seeds: the whole pumpkin's orange.
    const Vec2 body = center(pumpkin()) - Vec2{0, 80};
    eng::Image img = frame();
    EXPECT_TRUE(near(at(img, body), {244, 146, 36})) << int(at(img, body).r) << "," << int(at(img, body).g);
    ASSERT_TRUE(road.slash()) << road.failure;
    ASSERT_TRUE(road.scoop()) << road.failure;
    advance(1.5f);  // the smoke has gone
    ASSERT_EQ(main->stage(), Stage::Cutting);
    // The physics pumpkin at the food node's place, drawn with "pumpkinhandle/4.png"; the
    // transparent food node adds nothing.
    const Vec2 cut{466.5f + host::settings().X_OFFSET, 150};
    img = frame();
    EXPECT_TRUE(near(at(img, cut), {240, 140, 40})) << int(at(img, cut).r) << "," << int(at(img, cut).g);
    ASSERT_TRUE(road.cut()) << road.failure;
    ASSERT_TRUE(road.pile()) << road.failure;
    advance(1.0f);  // the pieces have dropped; the plate has not left yet
    img = frame();
    for (auto& w : main->_foodTab) {
        auto* block = road.live(w);
        ASSERT_TRUE(block);
        // The piece's top half, above its shadow.
        const Vec2 p = block->convertToWorldSpace({block->cw() / 2, block->ch() * 0.8f});
        EXPECT_TRUE(near(at(img, p), {244, 150, 40})) << "piece at " << p.x << "," << p.y;
    }
}

}  // namespace
