// The oven scene's living room on drawn frames at the common window shapes: the wall and floor
// span the window, the heroine's head and hat show inside it before, during and after the zoom,
// and below her chest only her table is seen (no forearm or hand under its front edge).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "host/Game.h"
#include "tests/kit/BarPixels.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Shapes.h"
#include "tests/play/PumpkinBakeRoad.h"

namespace {

using bakeroad::BakeRoad;
using eng::Vec2;
using pumpkinoven::Stage;

class OvenRoomAtShape : public kit::AtShape<kit::Fixture> {
protected:
    // The picture a bone of the heroine shows (the bone's joint holds it), while it shows.
    [[nodiscard]] static eng::Sprite* picture(const std::string& bone) {
        auto p = BakeRoad::oven()->_pobo.lock();
        eng::Sprite* found = nullptr;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            for (auto& c : n->getChildren()) {
                if (found) return;
                if (c->getName() == bone)
                    for (auto& pc : c->getChildren())
                        if (auto* s = dynamic_cast<eng::Sprite*>(pc.get()); s && s->isVisibleInTree() && s->getTexture())
                            found = s;
                walk(c.get());
            }
        };
        walk(p.get());
        return found;
    }
    static bool near(eng::Color4B c, int r, int g, int b, int tol = 8) {
        return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
    }
    // Her head (250, 225, 205) and her hat (200, 110, 50) lie inside the window and are drawn in
    // their colours just inside their upper edges; "" when they are.
    [[nodiscard]] std::string headAndHat(const eng::Image& img) {
        struct Part {
            const char* bone;
            int r, g, b;
        };
        for (const Part& part : {Part{"fpb_tou", 250, 225, 205}, Part{"fpb1_mao", 200, 110, 50}}) {
            eng::Sprite* s = picture(part.bone);
            if (!s) return std::string(part.bone) + " shows no picture";
            const eng::Rect r = s->getWorldBoundingBox();
            if (r.minX() < 0 || r.maxX() > dv::V::w() || r.minY() < 0 || r.maxY() > dv::V::h())
                return std::string(part.bone) + " reaches out of the window, top at " + std::to_string(r.maxY());
            const Vec2 at{r.midX(), r.maxY() - 0.2f * r.size.height};
            if (!near(kit::framePixel(img, at), part.r, part.g, part.b))
                return std::string(part.bone) + " not drawn at its top";
        }
        return "";
    }
    // A drawn forearm or hand of hers (250, 225, 205): where one of their pictures lies, the
    // frame shows something else. "" when none shows.
    [[nodiscard]] std::string handShown(const eng::Image& img) {
        for (const char* side : {"ys", "zs"})
            for (const char* part : {"_d", "2_d", "z_d", "3", "3_d"}) {
                const std::string bone = std::string("fpb1_") + side + part;
                eng::Sprite* s = picture(bone);
                if (!s) continue;
                const eng::Rect r = s->getWorldBoundingBox();
                const Vec2 at{r.midX(), r.midY()};
                if (at.x < 0 || at.y < 0 || at.x >= dv::V::w() || at.y >= dv::V::h()) continue;
                if (near(kit::framePixel(img, at), 250, 225, 205)) return bone + " shows below the table top";
            }
        return "";
    }
    // The room's backdrop (120, 90, 80) shows nowhere: the wall and the floor cover it.
    [[nodiscard]] static std::string bareBackdrop(const eng::Image& img) {
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 7)
            if (std::abs(img.rgba[i] - 120) <= 3 && std::abs(img.rgba[i + 1] - 90) <= 3 && std::abs(img.rgba[i + 2] - 80) <= 3) {
                const size_t p = i / 4;
                return "backdrop at pixel (" + std::to_string(p % static_cast<size_t>(img.width)) + ", " +
                       std::to_string(p / static_cast<size_t>(img.width)) + ")";
            }
        return "";
    }
    BakeRoad road;
};

TEST_P(OvenRoomAtShape, HeadAndHatInsideTheTableHidesTheArmsAndTheRoomSpansTheWindow) {
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    host::game().enterScene("pumpkinoven");
    step();
    // In the room, while she reacts to the pies (her arms raised at 1.25 s).
    ASSERT_TRUE(advanceUntil([] { auto* o = BakeRoad::oven(); return o && o->stage() == Stage::Room; }, 10));
    advance(0.5f + 1.25f);
    eng::Image img = draw();
    EXPECT_EQ(headAndHat(img), "");
    EXPECT_EQ(handShown(img), "");
    EXPECT_EQ(bareBackdrop(img), "");
    // Zoomed in, her mouth open.
    ASSERT_TRUE(advanceUntil([] { return !BakeRoad::oven()->_cookiesLock; }, 8));
    advance(0.6f);
    img = draw();
    EXPECT_EQ(headAndHat(img), "");
    EXPECT_EQ(handShown(img), "");
    EXPECT_EQ(bareBackdrop(img), "");
    // The four slices eaten: her cheer ("fpb_zz4") bobs her up while the room is still zoomed.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(advanceUntil([] { return BakeRoad::freeCookie() != nullptr; }, 4)) << k;
        road.drag(center(BakeRoad::freeCookie()), BakeRoad::mouth(), 10);
        ASSERT_TRUE(advanceUntil([] { auto p = BakeRoad::oven()->_pobo.lock(); return p->currentClip() == "fpb_zz2" ||
                                                                              p->currentClip() == "fpb_zz4"; }, 4)) << k;
    }
    ASSERT_TRUE(advanceUntil([] { return BakeRoad::oven()->_pobo.lock()->currentClip() == "fpb_zz4"; }, 4));
    for (int f = 0; f < 48 * 60 / 24; f += 6) {
        advance(6 * kit::kFrame);
        if (BakeRoad::oven()->_pobo.lock()->currentClip() != "fpb_zz4") break;
        img = draw();
        EXPECT_EQ(headAndHat(img), "") << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OvenRoomAtShape, ::testing::ValuesIn(kit::kShapes), kit::shapeName);

}  // namespace
