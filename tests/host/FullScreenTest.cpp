// Full-screen pictures are 768 x 512 (0.8 of the 960 x 640 base) and are drawn at BG_SCALE:
// on every window shape they leave no pixel of the window uncovered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gfx/TextureCache.h"
#include "engine/render/Headless.h"
#include "framework/Framework.h"
#include "host/FrontEnd.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace {

class FullScreen : public kit::Fixture {};

// Pictures the activities lay over the whole screen with the full-screen loader.
constexpr const char* kFullScreen[] = {"loading/bg.png", "warmsoup/bg/bg.png", "warmsoupmake/bg/1.png"};

TEST_F(FullScreen, PicturesAreADesignBaseOfSevenSixtyEightBy512) {
    for (const char* name : kFullScreen) {
        const auto* e = eng::TextureCache::get().entry(name);
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(e->size, (eng::Size{768, 512})) << name;
    }
}

TEST_F(FullScreen, EveryFullScreenPictureCoversTheWindowAtEachAspect) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    const Aspect aspects[] = {{"3:2", 960, 640}, {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}};
    // Every manifest picture of the full-screen size, including those the activities add; a
    // full-screen picture with a see-through part (a wall over its floor) covers with its partner.
    std::vector<std::string> pictures;
    for (const auto& name : eng::TextureCache::get().manifestNames()) {
        const auto* e = eng::TextureCache::get().entry(name);
        if (e->size == eng::Size{768, 512} && !e->hole) pictures.push_back(name);
    }
    ASSERT_GE(pictures.size(), std::size(kFullScreen));
    const eng::Color4B clear{255, 0, 255, 255};
    for (const auto& a : aspects) {
        SCOPED_TRACE(a.name);
        auto gl = eng::Headless::create(a.w, a.h);
        ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
        gl->renderer->setClearColor(clear);
        host::Settings s = host::settings();
        host::fitWindow(s, static_cast<float>(a.w), static_cast<float>(a.h));
        host::useSettings(s);
        for (const auto& name : pictures) {
            SCOPED_TRACE(name);
            eng::Director::reset();
            host::apply(host::settings());
            auto scene = eng::Scene::create();
            eng::Director::get().runWithScene(scene);
            dv::U::loadBg(name, host::settings().BG_SCALE)->to(scene.get());
            eng::Director::get().step(kit::kFrame);
            gl->renderer->renderFrame();
            eng::Image img = gl->renderer->readPixels();
            ASSERT_EQ(img.width, a.w);
            ASSERT_EQ(img.height, a.h);
            size_t uncovered = 0, first = 0;
            for (size_t i = 0; i < img.rgba.size(); i += 4) {
                bool isClear = img.rgba[i] == clear.r && img.rgba[i + 1] == clear.g && img.rgba[i + 2] == clear.b;
                if (isClear && uncovered++ == 0) first = i / 4;
            }
            EXPECT_EQ(uncovered, 0u) << "first at (" << first % a.w << ", " << first / a.w << ")";
        }
        eng::Director::reset();
    }
}

}  // namespace
