#pragma once
// One headless GL context for a whole test suite (making one per test is slow on a software
// rasteriser), a fresh director per test, and pixel look-ups in design points.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/render/Headless.h"

namespace gfxtest {

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gl() = eng::Headless::create(1024, 768); }
    static void TearDownTestSuite() { gl().reset(); }
    void SetUp() override {
        eng::Director::reset();
        ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
        r().setClearColor({0, 0, 0, 255});
    }
    static std::unique_ptr<eng::Headless>& gl() {
        static std::unique_ptr<eng::Headless> h;
        return h;
    }
    static eng::GlRenderer& r() { return *gl()->renderer; }
    // Colour of the frame at a design point (the design area fills the frame).
    static eng::Color4B at(const eng::Image& img, float x, float y) {
        int px = static_cast<int>(x), py = img.height - 1 - static_cast<int>(y);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Channel-wise comparison with a tolerance for blending round-off.
inline ::testing::AssertionResult near(eng::Color4B got, eng::Color4B want, int tol = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a) << ")";
}

// A picture made in memory: each pixel from a function of (x, y), top row first.
template <class F>
eng::TexturePtr makeTexture(const std::string& name, int w, int h, F colorAt) {
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Color4B c = colorAt(x, y);
            uint8_t* p = &t->rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    return t;
}

}  // namespace gfxtest
