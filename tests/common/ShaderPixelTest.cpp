// The shaders and clips of the helper table drawn by the real renderer on the headless
// context, read back at sample pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/common/node/DownloadItem.h"
#include "app/common/node/Scenery.h"
#include "engine/gfx/TextureCache.h"
#include "engine/render/Headless.h"
#include "engine/render/ShaderProgram.h"
#include "host/Settings.h"
#include "tests/common/PMethodKit.h"
#include "tests/gfx/GlFixture.h"

using eng::Color4B;
using eng::Vec2;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {

class ShaderPixels : public commontest::PMethodTest {
protected:
    // The default screen, 960 x 720 points, one pixel a point.
    static void SetUpTestSuite() { gl() = eng::Headless::create(960, 720); }
    static void TearDownTestSuite() { gl().reset(); }
    void SetUp() override {
        commontest::PMethodTest::SetUp();
        ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
        r().setClearColor({0, 0, 0, 0});
    }
    static std::unique_ptr<eng::Headless>& gl() {
        static std::unique_ptr<eng::Headless> h;
        return h;
    }
    static eng::GlRenderer& r() { return *gl()->renderer; }
    static eng::Image frame() {
        r().renderFrame();
        return r().readPixels();
    }
    // Straight colour of the frame at a design point (the design area fills the frame).
    static Color4B at(const eng::Image& img, float x, float y) {
        int px = static_cast<int>(x), py = img.height - 1 - static_cast<int>(y);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// The iris alpha the shader should give at a distance d (picture heights) from the centre.
float irisAlpha(float d, float r, float e) {
    if (d >= r) return 1;
    float t = std::min((r - d) / e, 1.0f);
    return 1 - t * t * (3 - 2 * t);
}

}  // namespace

TEST_F(ShaderPixels, IrisHoleIsSoftRoundAndWhereTheFollowerIs) {
    auto mask = pm.loadMask({.imgPath = "loading/bg.png", .parent = layer});
    ASSERT_TRUE(mask);
    // A plain picture of the same size, so no placeholder label gets in the way.
    mask->setTexture(makeTexture("iris-test", 768, 512, [](int, int) { return Color4B{200, 100, 50, 255}; }));
    auto follow = pm.of(mask)._follow.lock();
    pm.updateMask(mask);

    // The mask is centred on the 960 x 720 screen; at BG_SCALE its height is 720 points, the
    // unit of the iris's distances.
    const float cx = 480, cy = 360, ph = 512 * host::settings().BG_SCALE;
    ASSERT_FLOAT_EQ(ph, 720);
    // The pixel whose centre lies 200.5 points right of the hole's centre is at r - e/2.
    const float e = 0.05f, d = 200.5f / ph, radius = d + e / 2;
    follow->setScale(radius);
    step();
    eng::Image img = frame();
    EXPECT_NEAR(at(img, cx + 200, cy).a, 127.5, 2.0) << "alpha 0.5 at r - e/2";
    EXPECT_NEAR(at(img, cx, cy + 200).a, 127.5, 2.0) << "round: the same height above the centre";
    EXPECT_EQ(at(img, cx, cy).a, 0) << "clear inside r - e";
    EXPECT_EQ(at(img, cx + (radius - e) * ph - 3, cy).a, 0);
    EXPECT_TRUE(near(at(img, cx + radius * ph + 3, cy), {200, 100, 50, 255})) << "unchanged outside r";
    // Sample pixels across the rim against the formula.
    for (float x : {658.0f, 668.0f, 673.0f, 683.0f, 688.0f, 693.0f}) {
        float dist = (x + 0.5f - cx) / ph;
        EXPECT_NEAR(at(img, x, cy).a, 255 * irisAlpha(dist, radius, e), 2.5) << x;
    }

    follow->setScale(0);
    step();
    img = frame();
    EXPECT_TRUE(near(at(img, cx, cy), {200, 100, 50, 255})) << "radius 0 covers everything";
    follow->setScale(1.5f);
    step();
    img = frame();
    for (Vec2 p : {Vec2{1, 1}, Vec2{958, 718}, Vec2{cx, cy}}) EXPECT_EQ(at(img, p.x, p.y).a, 0) << "1.5 opens it all";

    // Off the middle the hole sits where the follower is, not mirrored.
    follow->setPosition(200, 600);
    follow->setScale(0.1f);
    step();
    img = frame();
    EXPECT_EQ(at(img, 200, 600).a, 0);
    EXPECT_EQ(at(img, 200, 168).a, 255);
}

TEST_F(ShaderPixels, IrisFirstCentreMatchesTheLink) {
    auto mask = pm.loadMask({.imgPath = "loading/bg.png", .parent = layer, .pos = Vec2{200, 600}});
    mask->setTexture(makeTexture("iris-test", 768, 512, [](int, int) { return Color4B{200, 100, 50, 255}; }));
    eng::Image img = frame();
    EXPECT_EQ(at(img, 200, 600).a, 0) << "the first hole (0.27) is at pos";
    EXPECT_EQ(at(img, 200, 168).a, 255);
}

TEST_F(ShaderPixels, WaveShaderSamplesAlongTheWave) {
    // 600 x 300: red grows from 0 at the top row to 255 at the bottom row.
    auto soup = sprite(layer.get(), {512, 384});
    soup->setTexture(makeTexture("wave-test", 600, 300, [](int, int y) {
        return Color4B{static_cast<uint8_t>(std::lround(255.0 * y / 299)), 200, 255, 255};
    }));
    soup->setColor({0, 255, 0});  // the node's tint is not applied
    pm.shaderWave(soup, 0.1f, 2, 1, 0.05f, common::Rgba{1, 0.5f, 0, 1});
    eng::Image img = frame();
    // The picture spans x 212..812 and y 234..534; u from the left, v from the top.
    auto expect = [&](float x, float y) {
        float u = (x + 0.5f - 212) / 600, v = (534 - (y + 0.5f)) / 300;
        float sy = v - 0.05f + 0.1f * std::sin(u * 3.1415926535f * 1);
        Color4B got = at(img, x, y);
        if (sy < 0) {
            EXPECT_EQ(got.a, 0) << x << "," << y << " above the wave";
            return;
        }
        float row = std::clamp(sy * 300 - 0.5f, 0.0f, 299.0f);
        auto red = static_cast<uint8_t>(std::lround(255 * row / 299));
        EXPECT_TRUE(near(got, {red, 100, 0, 255}, 3)) << x << "," << y;
    };
    for (Vec2 p : {Vec2{215, 530}, Vec2{512, 530}, Vec2{512, 384}, Vec2{300, 520}, Vec2{800, 531}, Vec2{700, 300}})
        expect(p.x, p.y);
    EXPECT_EQ(at(img, 215, 530).a, 0) << "the left end of the top edge is cut";
    EXPECT_EQ(at(img, 512, 530).a, 255) << "the crest keeps the top";
}

TEST_F(ShaderPixels, MixingShaderBlendsItsColoursOverTheRamp) {
    auto soup = sprite(layer.get(), {512, 384});
    soup->setTexture(makeTexture("mix-test", 600, 300, [](int, int) { return Color4B{255, 255, 255, 255}; }));
    pm.shaderMix(soup, std::nullopt, std::nullopt, std::nullopt, std::nullopt, common::Rgba{1, 0, 0, 1},
                 common::Rgba{0, 0, 1, 1});
    eng::Image img = frame();
    EXPECT_TRUE(near(at(img, 512, 384), {255, 0, 0, 255})) << "step 0: the start colour";
    until(1);
    const float s = soup->getShaderProgram()->uniform("step")->value[0];
    ASSERT_GT(s, 0.3f);
    ASSERT_LT(s, 0.7f);
    img = frame();
    EXPECT_TRUE(near(at(img, 512, 384), {static_cast<uint8_t>(std::lround(255 * (1 - s))), 0,
                                         static_cast<uint8_t>(std::lround(255 * s)), 255}));
    until(2.1);
    img = frame();
    EXPECT_TRUE(near(at(img, 512, 384), {0, 0, 255, 255})) << "the end colour";
}

TEST_F(ShaderPixels, GreyByLumaWithAlphaKept) {
    auto item = sprite(layer.get(), {300, 300});
    item->setTexture(makeTexture("grey-test", 100, 100, [](int x, int) {
        return x < 50 ? Color4B{200, 100, 50, 255} : Color4B{100, 200, 50, 128};
    }));
    item->setColor({0, 0, 255});
    item->setOpacity(100);  // tint and opacity are not applied
    common::DownloadItem::setSpriteGrey(item.get(), false);
    eng::Image img = frame();
    EXPECT_TRUE(near(at(img, 270, 300), {124, 124, 124, 255}));
    EXPECT_TRUE(near(at(img, 330, 300), {153, 153, 153, 128}, 4));
    common::DownloadItem::setSpriteGrey(item.get(), true);
    img = frame();
    EXPECT_TRUE(near(at(img, 270, 300), {200, 100, 50, 255}));
    EXPECT_TRUE(near(at(img, 330, 300), {100, 200, 50, 128}, 4));
}

TEST_F(ShaderPixels, SpotlightDimsAllButTheHole) {
    auto ground = std::make_shared<dv::ColorNode>();
    ground->setContentSize({1024, 768});
    ground->setColor({0, 0, 255});
    ground->to(layer.get(), 0);
    auto node = sprite(layer.get(), {512, 384});
    node->hide();
    pm.focusOn(node, layer);
    eng::Image img = frame();
    // Dark at 150 over blue everywhere but the hole.
    EXPECT_TRUE(near(at(img, 100, 100), {0, 0, 105, 255}));
    EXPECT_TRUE(near(at(img, 900, 700), {0, 0, 105, 255}));
    // In the hole (radius 135) the picture shows at opacity 150 over the ground, undimmed.
    EXPECT_TRUE(near(at(img, 512, 384 + 90), {150, 150, 255, 255}));
    pm.removefocus(layer);
    img = frame();
    EXPECT_TRUE(near(at(img, 100, 100), {0, 0, 255, 255}));
}

TEST_F(ShaderPixels, SceneryIsCutToThePane) {
    auto v = common::Scenery::create({.main = layer.get(), .season = "winter"});
    v->to(layer.get(), 3).p(512, 384);
    eng::Image img = frame();
    // bj spans 192..832 x 134..634, the pane 212..812 x 154..614.
    EXPECT_EQ(at(img, 200, 384).a, 0) << "landscape outside the pane is not drawn";
    EXPECT_EQ(at(img, 512, 624).a, 0);
    EXPECT_EQ(at(img, 220, 384).a, 255);
    EXPECT_EQ(at(img, 512, 600).a, 255);
}

TEST_F(ShaderPixels, PhotoReturnsTheShotsResult) {
    auto node = sprite(layer.get(), {100, 100});
    const std::string path = (storeDir() / "photos" / "shot.png").string();
    EXPECT_TRUE(pm.takeShot(path, {node}, {50, 50, 100, 100}));
    ASSERT_TRUE(std::filesystem::exists(path));
    auto& cache = eng::TextureCache::get();
    auto old = cache.load(path);
    ASSERT_TRUE(cache.has(path));
    EXPECT_EQ(old->width, 100);
    EXPECT_TRUE(pm.takeShot(path, {node}, {0, 0, 200, 100}, 50.0f));
    EXPECT_FALSE(cache.has(path)) << "the old picture is dropped";
    EXPECT_EQ(cache.load(path)->width, 100) << "200 points at 50 per cent";
    EXPECT_FALSE(pm.takeShot("/proc/no-such-place/shot.png", {node}, {0, 0, 10, 10}));
    EXPECT_FALSE(pm.takeShot((storeDir() / "empty.png").string(), {node}, {0, 0, 0, 0}));
}
