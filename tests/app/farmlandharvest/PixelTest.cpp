// What the child sees of the harvest and the spreading, drawn by the real renderer on the
// headless context and read back: a plant's top bends with its clock while its root stays;
// a rake stamp shows at once on the mat, and the dried view shows only when it is faded in.
#include <cmath>
#include <memory>

#include "app/common/layer/BaseButtonLayer.h"
#include "app/farmlandharvest/node/Rake.h"
#include "app/farmlandharvest/node/TextureSprite.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Headless.h"
#include "tests/app/farmlandharvest/HarvestKit.h"

namespace {

using harvestkit::Stage;
using eng::Color4B;
using eng::Vec2;

class Pixels : public harvestkit::Fixture {
protected:
    static void SetUpTestSuite() {
        const auto& v = host::defaults().V;
        gl() = eng::Headless::create(static_cast<int>(v.w), static_cast<int>(v.h));
    }
    static void TearDownTestSuite() { gl().reset(); }
    void SetUp() override {
        harvestkit::Fixture::SetUp();
        ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
        host::apply(host::settings());
    }
    static std::unique_ptr<eng::Headless>& gl() {
        static std::unique_ptr<eng::Headless> h;
        return h;
    }
    static eng::Image frame() {
        gl()->renderer->renderFrame();
        return gl()->renderer->readPixels();
    }
    // Straight colour at a design point (one pixel a point).
    static Color4B at(const eng::Image& img, Vec2 p) {
        const int px = static_cast<int>(p.x), py = img.height - 1 - static_cast<int>(p.y);
        const uint8_t* q = &img.rgba[(static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4];
        return {q[0], q[1], q[2], q[3]};
    }
    // The mean x of the plant's yellow on row y within 24 of x0 (the neighbours begin at 26).
    static float plantMiddle(const eng::Image& img, float x0, float y) {
        float sum = 0;
        int n = 0;
        for (float x = x0 - 24; x <= x0 + 24; x += 1) {
            const Color4B c = at(img, {x, y});
            if (c.r > 200 && c.g > 160 && c.b < 100) sum += x, ++n;
        }
        return n ? sum / static_cast<float>(n) : -1;
    }
};

TEST_F(Pixels, APlantsTopBendsWithItsClockWhileItsRootStays) {
    toHarvest();
    auto* p = plant(1, 5);
    const eng::Rect box = p->_rice->getWorldBoundingBox();
    const float mid = box.midX(), top = box.minY() + box.size.height * 0.85f, low = box.minY() + box.size.height * 0.35f;
    p->closeRiceSchedule();
    p->_program->setUniform("times", 0.0f);
    const eng::Image upright = frame();
    const float speed = p->_program->uniform("speed")->value[0];
    p->_program->setUniform("times", static_cast<float>(M_PI / 2) / speed);  // sin = 1: the full lean
    const eng::Image bent = frame();
    const float topUpright = plantMiddle(upright, mid, top), topBent = plantMiddle(bent, mid, top);
    ASSERT_GT(topUpright, 0);
    ASSERT_GT(topBent, 0);
    EXPECT_NEAR(topUpright, mid, 1.5f);
    EXPECT_LE(topBent, topUpright - 2) << "the top leans (the picture is sampled from its right)";
    EXPECT_NEAR(plantMiddle(bent, mid, low), plantMiddle(upright, mid, low), 1.0f) << "the lower stalk hardly moves";
}

TEST_F(Pixels, AStampShowsAtOnceAndTheDriedViewOnlyWhenFadedIn) {
    enter({.isSpread = true});
    ASSERT_TRUE(until(Stage::Raking, 12));
    auto* m = main();
    auto* rake = m->spreading().rakeNode();
    auto* mat = m->spreading().grassmat();
    rake->p(rake->_rect.minX(), rake->_rect.minY() + 5);  // near the mat's corner, clear of its label
    const Vec2 paint = rake->paintPoint(rake->p());
    // Eight samples on a ring around the stamp's centre, in screen points (clear of the label).
    std::vector<Vec2> ring;
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * static_cast<float>(M_PI) / 4;
        ring.push_back(mat->convertToWorldSpace(paint + Vec2{30 * std::cos(a), 30 * std::sin(a)}));
    }
    auto count = [&](const eng::Image& img, auto&& match) {
        int n = 0;
        for (Vec2 q : ring) n += match(at(img, q)) ? 1 : 0;
        return n;
    };
    auto isMat = [](Color4B c) { return std::abs(c.r - 225) <= 6 && std::abs(c.g - 200) <= 6 && std::abs(c.b - 130) <= 8; };
    auto isSpread = [](Color4B c) { return c.r >= 236 && c.b <= 120; };
    auto isDried = [](Color4B c) { return c.r >= 228 && c.b >= 150; };
    rake->hide();
    // The intro still plays over the left of the screen; the outline's veil lies over the mat.
    dv::D::getRunningDvScene()->getCartoonLayer()->setVisible(false);
    if (auto dotted = m->spreading().dottedFrame()) dotted->hide();
    EXPECT_GE(count(frame(), isMat), 6) << "the spread view starts as the plain mat";
    rake->show();
    tap(center(rake));
    advance(0.5f);
    rake->hide();
    const eng::Image spread = frame();
    EXPECT_GE(count(spread, isSpread), 6) << "the stamp is painted into the spread view";
    EXPECT_EQ(count(spread, isDried), 0) << "the dried view stays invisible";
    mat->_textureFinish->setOpacity(255);
    EXPECT_GE(count(frame(), isDried), 6) << "faded in, the dried stamp shows over it";
}

}  // namespace

// Back pressed while the harvester drives in: the field fades out as it stood, the harvester
// where the press left it, under the white overlay (0.4 of it 0.1 s into the 0.5 s fade).
TEST_F(Pixels, TheFieldFadesOutAsItStoodWhenBackIsPressedDuringTheDriveIn) {
    enter();
    ASSERT_TRUE(until(Stage::DriveIn, 20));
    advance(0.3f);
    auto* button = dynamic_cast<common::BaseButtonLayer*>(findByClass("Button"));
    ASSERT_TRUE(button);
    const Vec2 back = center(button->_backButton.get());
    down(0, back);
    step();
    // The frame the child sees as the finger lifts; the fade starts with the step after it.
    const eng::Rect box = harvester()->getWorldBoundingBox();
    const eng::Image before = frame();
    up(0, back);
    step();
    ASSERT_TRUE(eng::Director::get().isTransitionRunning());
    advance(0.1f);
    ASSERT_NEAR(eng::Director::get().fadeAlpha(), 0.4f, 0.01f);
    const eng::Image during = frame();
    int same = 0, n = 0;
    // The strip just ahead of the harvester, which a drive going on would cover within 0.1 s
    // (it drives 270 points in 0.8 s).
    for (float x = box.maxX() + 2; x < box.maxX() + 30; x += 3)
        for (float y = box.minY() + 10; y < box.maxY() - 10; y += 3) {
            if (x < 0 || x >= static_cast<float>(before.width)) continue;
            const Color4B a = at(before, {x, y}), b = at(during, {x, y});
            const auto faded = [](uint8_t c) { return 0.6f * static_cast<float>(c) + 0.4f * 255; };
            ++n;
            same += std::abs(faded(a.r) - b.r) < 6 && std::abs(faded(a.g) - b.g) < 6 && std::abs(faded(a.b) - b.b) < 6;
        }
    ASSERT_GT(n, 20);
    EXPECT_GT(same, n * 95 / 100) << same << " of " << n << " points ahead of the harvester";
}
