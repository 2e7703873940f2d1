// The window keeps the picture's shape when it is resized or goes full screen: the visible
// area is letterboxed into it, and touches on the window go back through the same letterbox.
#include <gtest/gtest.h>

#include <fstream>
#include <queue>
#include <utility>

#include "app/game_init.h"
#include "engine/render/Headless.h"
#include "host/CommandLine.h"
#include "host/FrontEnd.h"
#include "host/Game.h"
#include "host/SelectScene.h"
#include "host/WindowFit.h"
#include "host/headless/HeadlessRunner.h"
#include "tests/kit/Kit.h"

namespace {

using host::PixelRect;

TEST(Letterbox, FitsTheVisibleAreaCentredWithBarsOnTheSpareSides) {
    struct Row {
        const char* name;
        int w, h;
        eng::Size visible;
        PixelRect want;
    };
    const Row rows[] = {
        {"the start size", 1024, 768, {960, 720}, {0, 0, 1024, 768}},
        {"wider: bars left and right", 1600, 900, {960, 720}, {200, 0, 1200, 900}},
        {"taller: bars above and below", 800, 800, {960, 720}, {0, 100, 800, 600}},
        {"16:9 start, 4:3 window", 1024, 768, {1137.7778f, 640}, {0, 96, 1024, 576}},
        {"odd spare pixel", 1601, 900, {960, 720}, {200, 0, 1200, 900}},
        {"no window", 0, 768, {960, 720}, {0, 0, 0, 768}},
        {"no visible area", 800, 600, {0, 720}, {0, 0, 800, 600}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PixelRect got = host::letterbox(r.w, r.h, r.visible);
        EXPECT_EQ(got, r.want) << got.x << ", " << got.y << ", " << got.width << " x " << got.height;
    }
}

TEST(WindowToDesign, GoesThroughTheLetterbox) {
    const eng::Size v{960, 720};
    struct Row {
        float w, h, x, y, wantX, wantY;
    };
    const Row rows[] = {
        // 1600 x 900: the picture is 1200 x 900 from x = 200.
        {1600, 900, 200, 0, 0, 720},
        {1600, 900, 1400, 900, 960, 0},
        {1600, 900, 800, 450, 480, 360},
        {1600, 900, 100, 450, -80, 360},  // on the left bar: outside the visible area
        // 800 x 800: the picture is 800 x 600 from y = 100.
        {800, 800, 0, 100, 0, 720},
        {800, 800, 800, 700, 960, 0},
        {800, 800, 400, 50, 480, 780},  // on the top bar
    };
    for (const auto& r : rows) {
        eng::Vec2 p = host::windowToDesign(r.x, r.y, r.w, r.h, v);
        EXPECT_FLOAT_EQ(p.x, r.wantX) << r.w << " x " << r.h << " at " << r.x << ", " << r.y;
        EXPECT_FLOAT_EQ(p.y, r.wantY) << r.w << " x " << r.h << " at " << r.x << ", " << r.y;
    }
}

class WindowResize : public kit::Fixture {
protected:
    // The bounding box, in window pixels from the top left, of the pixels of colour `c`
    // connected to (x, y).
    static PixelRect region(const eng::Image& img, int x, int y, eng::Color3B c) {
        auto is = [&](int px, int py) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
            return std::abs(p[0] - c.r) <= 3 && std::abs(p[1] - c.g) <= 3 && std::abs(p[2] - c.b) <= 3;
        };
        if (!is(x, y)) return {};
        std::vector<bool> seen(static_cast<size_t>(img.width) * img.height);
        std::queue<std::pair<int, int>> todo;
        todo.push({x, y});
        seen[static_cast<size_t>(y) * img.width + x] = true;
        int x0 = x, x1 = x, y0 = y, y1 = y;
        while (!todo.empty()) {
            auto [px, py] = todo.front();
            todo.pop();
            x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= img.width || n[1] >= img.height) continue;
                size_t i = static_cast<size_t>(n[1]) * img.width + n[0];
                if (seen[i] || !is(n[0], n[1])) continue;
                seen[i] = true;
                todo.push({n[0], n[1]});
            }
        }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

// The window starts at 1024 x 768 (the design fitted to it) and is then resized: a tap on the
// drawn centre of a tile (the middle one and one off the middle), mapped back through the
// letterbox, enters its scene.
TEST_F(WindowResize, ATapOnTheDrawnCentreOfASelectTileEntersItsScene) {
    const eng::Size v = eng::Director::get().getVisibleSize();
    ASSERT_EQ(v, (eng::Size{960, 720}));
    const int sizes[][2] = {{1024, 768}, {1600, 900}, {800, 800}, {700, 1200}};
    for (const auto& size : sizes) {
        for (const char* scene : {"snowman", "warmsoup"}) {
            const int w = size[0], h = size[1];
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + scene);
            eng::Director::reset();
            host::apply(host::settings());
            host::game().clearEntries();
            host::game().startup();
            step();
            auto* tile = findByName(scene);
            ASSERT_TRUE(tile);

            // Drawn as the window front end draws: into the letterbox (GL rows from the bottom).
            auto gl = eng::Headless::create(w, h);
            ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
            gl->renderer->setClearColor({0, 0, 0, 255});
            const PixelRect box = host::letterbox(w, h, v);
            gl->renderer->setViewport(box.x, h - box.y - box.height, box.width, box.height);
            gl->renderer->renderFrame();
            eng::Image img = gl->renderer->readPixels();
            ASSERT_EQ(img.width, w);

            // A seed inside the tile near its lower left corner, clear of its label; the tile's
            // drawn extent is measured from the pixels.
            eng::Vec2 c = center(tile);
            const float k = static_cast<float>(box.width) / v.width;
            int seedX = box.x + static_cast<int>((c.x - 115) * k), seedY = box.y + static_cast<int>((v.height - (c.y - 95)) * k);
            PixelRect drawn = region(img, seedX, seedY, {110, 170, 230});
            ASSERT_GT(drawn.width, 0) << "no tile pixel at " << seedX << ", " << seedY;
            // The tile is 260 x 220 points, drawn at the letterbox's scale.
            EXPECT_NEAR(drawn.width, 260 * k, 2);
            EXPECT_NEAR(drawn.height, 220 * k, 2);

            eng::Vec2 p = host::windowToDesign(drawn.x + drawn.width / 2.0f, drawn.y + drawn.height / 2.0f,
                                               static_cast<float>(w), static_cast<float>(h), v);
            EXPECT_NEAR(p.x, c.x, 1.5f / k);
            EXPECT_NEAR(p.y, c.y, 1.5f / k);
            tap(p);
            ASSERT_TRUE(host::game().lastEntry());
            EXPECT_EQ(host::game().lastEntry()->name, scene);
            advance(0.1f);
            EXPECT_EQ(eng::Director::get().getRunningScene()->getName(), scene);
            eng::Director::reset();
            gl.reset();
        }
    }
}

class BackInSelect : public kit::Fixture {
protected:
    host::HeadlessResult run(const std::string& scene, const std::string& script) {
        std::string file = (storeDir() / "back.txt").string();
        std::ofstream(file) << script;
        auto parsed = host::parseCommandLine(
            {"--scene", scene, "--seconds", "2", "--replay", file, "--set", "PATH_STORE_APP=" + storeDir().string()});
        EXPECT_FALSE(parsed.exitCode) << parsed.message;
        return host::runHeadless(parsed.options, {.config = {}, .moduleInit = &app::gameInit});
    }
};

TEST_F(BackInSelect, TheBackKeyClosesTheFrontEndAfterItsStep) {
    auto r = run("select", "0.5 back\n1.0 down 1 480 230\n1.1 up 1 480 230\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.steps, 31);  // the key is fed before step 31 (0.5 s) and handled in it
    EXPECT_EQ(r.scene, "select");
    EXPECT_TRUE(host::quitRequested());
}

TEST_F(BackInSelect, ElsewhereTheBackKeyBelongsToTheScene) {
    auto r = run("snowman", "0.5 back\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.quit);
    EXPECT_EQ(r.steps, 120);
    EXPECT_EQ(r.scene, "select");  // the snowman's back key went back to "select"
}

TEST_F(BackInSelect, StartingTheGameClearsAnEarlierRequest) {
    auto first = run("select", "0.1 back\n");
    ASSERT_TRUE(first.quit);
    auto second = run("select", "");
    EXPECT_FALSE(second.quit);
    EXPECT_EQ(second.steps, 120);
    EXPECT_FALSE(host::quitRequested());
}

TEST(FullscreenFlag, OpensTheWindowFullScreen) {
    auto full = host::parseCommandLine({"--fullscreen"});
    ASSERT_FALSE(full.exitCode) << full.message;
    EXPECT_TRUE(full.options.fullscreen);
    EXPECT_TRUE(full.options.window);
    auto plain = host::parseCommandLine({"--window"});
    ASSERT_FALSE(plain.exitCode) << plain.message;
    EXPECT_FALSE(plain.options.fullscreen);
}

}  // namespace
