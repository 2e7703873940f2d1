/*
 * Checks how headless GL contexts are refused, shared and torn down, by counting log lines and
 * reading back the centre pixel of rendered frames. The tests work on shared state: the log sink,
 * the director and the current renderer. So the sink is put back after the calls under test, and
 * the director is reset before a scene runs.
 */
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/render/Headless.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {
Color4B centre(GlRenderer& r) {
    Image img = r.readPixels();
    // Four bytes per pixel, rows packed without padding: for 64 x 64 the index is (32 * 64 + 32) *
    // 4 = 8320.
    const uint8_t* p = &img.rgba[(static_cast<size_t>(img.height / 2) * img.width + img.width / 2) * 4];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(GlContextTest, UnusableSizeIsNullWithOneLogLine) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local `lines`, so the old one must return before this
    // scope ends.
    LogSink old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(GlContext::createHeadless(0, 10), nullptr);
    EXPECT_EQ(GlContext::createHeadless(64, 1 << 20), nullptr);  // beyond any frame buffer
    setLogSink(old);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(GlContextTest, TwoContextsShareOnePictureSafely) {
    Director::reset();
    Director::get().setVisibleSize({64, 64});
    auto a = Headless::create(64, 64);
    auto b = Headless::create(64, 64);
    ASSERT_TRUE(a && b);
    auto scene = Scene::create();
    auto s = std::make_shared<Sprite>();
    s->setTexture(makeTexture("shared", 64, 64, [](int, int) { return Color4B{255, 0, 0, 255}; }));
    s->setPosition(32, 32);
    scene->addChild(s);
    Director::get().runWithScene(scene);
    // Each frame uploads again into its own context; the other's upload is deleted where it
    // belongs, never in the context that is drawing.
    for (int round = 0; round < 3; ++round) {
        a->renderer->renderFrame();
        EXPECT_TRUE(near(centre(*a->renderer), {255, 0, 0, 255}));
        b->renderer->renderFrame();
        EXPECT_TRUE(near(centre(*b->renderer), {255, 0, 0, 255}));
    }
    // The renderer that drew last is current; destroying it must make the surviving one current
    // again, not leave a dangling pointer.
    EXPECT_EQ(GlRenderer::current(), b->renderer.get());
    b.reset();
    EXPECT_EQ(GlRenderer::current(), a->renderer.get());
    a->renderer->renderFrame();
    EXPECT_TRUE(near(centre(*a->renderer), {255, 0, 0, 255})) << "a still draws after b is gone";
    // `s`, held here and by the scene, still owns the texture with no context left.
    a.reset();
    // The picture outlives both; a new context uploads it again.
    auto c = Headless::create(64, 64);
    ASSERT_TRUE(c);
    c->renderer->renderFrame();
    EXPECT_TRUE(near(centre(*c->renderer), {255, 0, 0, 255}));
}

TEST(GlContextTest, RendererWithoutACurrentContextIsNull) {
    // A context still current on this thread would let create() succeed, so it is unbound first.
    if (EGLDisplay d = eglGetCurrentDisplay(); d != EGL_NO_DISPLAY)
        eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(GlRenderer::create(), nullptr);
    setLogSink(old);
    EXPECT_EQ(lines.size(), 1u);
}
