/*
 * Draws nodes into an off-screen texture and checks its contents, either by reading the texture
 * back or by showing it in a scene. What is drawn stays until something paints, erases or clears
 * it, independent of the screen's frames. Read-backs carry alpha, so erased places can be told
 * from black ones. The last two tests deal with the renderer behind the texture: one replaces it
 * during the texture's life, the other runs with none at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ColorRect.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/GlRenderer.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {

const Color4B kGreen{0, 255, 0, 255}, kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255};

// Pixel of a read-back in texture points, (0, 0) the lower-left corner.
Color4B texel(const Image& img, int x, int y) {
    // Rows are stored top first, so y is turned round: in a 200 x 100 image (10, 90) is row 9,
    // byte (9 * 200 + 10) * 4 = 7240. There is no bounds check; x and y must lie inside the image.
    const uint8_t* p = &img.rgba[(static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::shared_ptr<Sprite> solid(const std::string& name, int w, int h, Color4B c, Vec2 at) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(makeTexture(name, w, h, [c](int, int) { return c; }));
    s->setPosition(at);
    return s;
}

}  // namespace

class RenderTex : public gfxtest::GlTest {};

TEST_F(RenderTex, PaintThenEraseLeavesTransparentPixelsWhereErased) {
    auto rt = RenderTexture::create(200, 100);
    // create gives null for a size it cannot use, as the last test shows, so the pointer is
    // checked before use.
    ASSERT_TRUE(rt);
    Image fresh = rt->readPixels();
    ASSERT_EQ(fresh.width, 200);
    ASSERT_EQ(fresh.height, 100);
    EXPECT_TRUE(near(texel(fresh, 10, 10), kClear)) << "a new texture is transparent";

    // The ground is placed in the texture's own space; its parent's place plays no part.
    auto holder = Node::create();
    holder->setPosition(500, 500);
    auto ground = solid("ground", 200, 100, kGreen, {100, 50});
    holder->addChild(ground);
    rt->drawNode(*ground);
    // The brush covers 30..70 and the soft one 130..170 on x, leaving ground between them for the
    // probe at x 100.
    auto brush = solid("brush", 40, 40, {255, 255, 255, 255}, {50, 50});
    auto soft = solid("soft", 40, 40, {255, 255, 255, 128}, {150, 50});
    // begin and end bracket several draws; a single drawNode, as above and below, also works
    // without them.
    rt->begin();
    rt->drawNode(*brush, RenderTexture::kErase);
    rt->drawNode(*soft, RenderTexture::kErase);
    rt->end();

    Image img = rt->readPixels();
    EXPECT_TRUE(near(texel(img, 50, 50), kClear));
    EXPECT_TRUE(near(texel(img, 35, 35), kClear));
    EXPECT_TRUE(near(texel(img, 100, 50), kGreen)) << "between the stamps the ground stays";
    EXPECT_TRUE(near(texel(img, 10, 90), kGreen));
    // Erasing scales the alpha already there by one minus the brush's: 255 * (1 - 128 / 255) =
    // 127. The green stays 255, since the read-back is not multiplied by alpha.
    EXPECT_TRUE(near(texel(img, 150, 50), {0, 255, 0, 127})) << "a half-clear brush takes half away";

    // Painting again over an erased place fills it.
    rt->drawNode(*brush);
    EXPECT_TRUE(near(texel(rt->readPixels(), 50, 50), {255, 255, 255, 255}));
}

TEST_F(RenderTex, ShowsUprightAndKeepsItsPixelsAcrossFrames) {
    auto scene = Scene::create();
    auto rt = RenderTexture::create(200, 100);
    rt->setPosition(300, 300);  // centre anchor: covers 200..400 x 250..350
    scene->addChild(rt);
    Director::get().runWithScene(scene);
    rt->clear(kGreen);
    auto top = ColorRect::create(kRed, {200, 20});  // the top band
    // Texture rows 80..100 appear at 330..350 on screen. Shown upside down, the band would be at
    // 250..270 and both probes below would swap colours.
    top->setPosition(0, 80);
    rt->drawNode(*top);

    // Nothing is drawn into the texture between the two passes, so the second one proves that
    // rendering a frame leaves its contents alone.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Director::get().step(1.0f / 60);
        r().renderFrame();
        Image img = r().readPixels();
        EXPECT_TRUE(near(at(img, 300, 340), kRed));
        EXPECT_TRUE(near(at(img, 300, 260), kGreen));
        EXPECT_TRUE(near(at(img, 190, 300), kBlack));
    }
}

TEST_F(RenderTex, ClippingWorksInsideTheTexture) {
    auto rt = RenderTexture::create(100, 100);
    // The stencil only marks where the child may show, here x 0..50; its own black never reaches
    // the texture.
    auto stencil = ColorRect::create(kBlack, {50, 100});
    auto clip = ClippingNode::create(stencil);
    clip->addChild(ColorRect::create(kRed, {100, 100}));
    rt->drawNode(*clip);
    Image img = rt->readPixels();
    EXPECT_TRUE(near(texel(img, 25, 50), kRed));
    EXPECT_TRUE(near(texel(img, 75, 50), kClear));
}

TEST_F(RenderTex, ATextureOfAGoneRendererStartsAgainWithTheNextOne) {
    auto rt = RenderTexture::create(10, 10);
    rt->clear(kGreen);
    EXPECT_TRUE(near(texel(rt->readPixels(), 5, 5), kGreen));
    // Another context comes and the first goes: the texture's frame buffer is only forgotten.
    auto other = Headless::create(64, 64);
    ASSERT_TRUE(other);
    // The second context must exist before the first is dropped, so that a renderer is there to
    // make the texture again.
    gl().reset();
    EXPECT_TRUE(near(texel(rt->readPixels(), 5, 5), kClear)) << "made again, empty, for the running renderer";
    rt->clear(kRed);
    EXPECT_TRUE(near(texel(rt->readPixels(), 5, 5), kRed));
    // The texture goes first, while the renderer it last used still exists.
    rt.reset();
    other.reset();
    // The context belongs to the whole suite, so it is put back at the usual size for the tests
    // that follow.
    gl() = Headless::create(1024, 768);
    ASSERT_TRUE(gl());
}

// Game logic without a GL context: drawing is skipped with one log line.
TEST(RenderTexNoGl, DrawsAreNoOpsWithOneLogLine) {
    if (GlRenderer::current()) GTEST_SKIP() << "a renderer is alive";
    Director::reset();
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto rt = RenderTexture::create(30, 30);
    ASSERT_TRUE(rt);
    auto brush = ColorRect::create(kRed, {10, 10});
    rt->begin();
    rt->clear(kGreen);
    rt->drawNode(*brush, RenderTexture::kErase);
    rt->end();
    rt->drawNode(*brush);
    Image img = rt->readPixels();
    // The sink writes to a local vector, so it has to be taken out before the test ends. What the
    // later create(0, 5) may log is then not counted either.
    setLogSink(previous);
    EXPECT_TRUE(img.empty());
    EXPECT_EQ(rt->getContentSize(), Size(30, 30));
    // Several draws and a read were asked for, yet only one line may appear.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(RenderTexture::create(0, 5));
}
