#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/Log.h"
#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Placeholder.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/TextureCache.h"
#include "framework/IO.h"
#include "framework/R.h"
#include "tests/gfx/TempDir.h"

using namespace eng;

namespace {

Image gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 13);
            p[2] = static_cast<uint8_t>(x ^ y);
            p[3] = static_cast<uint8_t>(255 - x - y);
        }
    return img;
}

// Captures log lines for the life of the object.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink old;
    LogCapture() : old(setLogSink([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { setLogSink(old); }
};

// Keeps the shared picture cache's search paths as they were.
struct CacheState {
    std::vector<std::string> paths = TextureCache::get().searchPaths();
    ~CacheState() { TextureCache::get().setSearchPaths(paths); }
};

}  // namespace

TEST(Png, RoundTripKeepsEveryPixelAndMakesFolders) {
    gfxtest::TempDir dir;
    Image img = gradient(37, 21);  // odd sizes: no row padding assumptions
    std::string path = dir / "a/b/c/grad.png";
    ASSERT_TRUE(writePng(path, img));
    Image back;
    ASSERT_TRUE(readPng(path, back));
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 21);
    EXPECT_EQ(back.rgba, img.rgba);
}

TEST(Png, FailuresAreFalseWithALogLine) {
    gfxtest::TempDir dir;
    LogCapture log;
    std::string notPng = dir / "bad.png";
    std::ofstream(notPng) << "this is not a picture";
    std::string truncated = dir / "cut.png";
    {
        ASSERT_TRUE(writePng(truncated, gradient(40, 40)));
        std::ifstream in(truncated, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(truncated, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    }
    Image out;
    EXPECT_FALSE(readPng(dir / "missing.png", out));
    EXPECT_FALSE(readPng(notPng, out));
    EXPECT_FALSE(readPng(truncated, out));
    EXPECT_TRUE(out.empty());
    // A folder where a file should be, and a file where a folder should be.
    EXPECT_FALSE(writePng(dir.path.string(), gradient(2, 2)));
    EXPECT_FALSE(writePng(notPng + "/inside.png", gradient(2, 2)));
    EXPECT_FALSE(writePng(dir / "empty.png", Image{}));
    EXPECT_EQ(log.lines.size(), 6u);
}

TEST(Placeholder, ShapeOutlineAndLabel) {
    Image rect = makePlaceholder("snowman/broom.png", 120, 60, {200, 100, 50, 255}, "rect");
    ASSERT_EQ(rect.width, 120);
    ASSERT_EQ(rect.height, 60);
    auto px = [](const Image& img, int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(rect, 2, 30), (Color4B{200, 100, 50, 255}));       // inside
    EXPECT_EQ(px(rect, 0, 30), (Color4B{110, 55, 27, 255}));        // darker outline
    EXPECT_EQ(px(rect, 119, 59), (Color4B{110, 55, 27, 255}));
    Image ellipse = makePlaceholder("ball.png", 100, 100, {0, 0, 200, 255}, "ellipse");
    EXPECT_EQ(px(ellipse, 1, 1).a, 0);                                // corners stay clear
    EXPECT_EQ(px(ellipse, 50, 20), (Color4B{0, 0, 200, 255}));
    EXPECT_EQ(px(ellipse, 50, 0).a, 255);                             // the rim is drawn

    // The label is the short name: some pixels of the centre row band carry the ink colour,
    // and a longer name covers more of them.
    auto inked = [&](const Image& img) {
        int n = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            if (img.rgba[i] == 60 && img.rgba[i + 1] == 30 && img.rgba[i + 2] == 15) ++n;
        return n;
    };
    EXPECT_GT(inked(rect), 0);
    EXPECT_EQ(shortPictureName("#snowman/glove/gloveup.png"), "gloveup");
    EXPECT_EQ(shortPictureName("plain"), "plain");
    Image longer = makePlaceholder("snowman/broomstick.png", 120, 60, {200, 100, 50, 255}, "rect");
    EXPECT_GT(inked(longer), 0);
    EXPECT_NE(longer.rgba, rect.rgba);
}

// A see-through picture (a cover over an item bar, a shadow) carries no label: every pixel of
// its inside is its own colour, where an opaque one of the same size is inked.
TEST(Placeholder, SeeThroughPicturesCarryNoLabel) {
    const Color4B cover{255, 255, 255, 40};
    Image img = makePlaceholder("manualskirt/ui/ui2.png", 200, 440, cover, "rect");
    ASSERT_EQ(img.width, 200);
    int other = 0;
    for (int y = 8; y < img.height - 8; ++y)
        for (int x = 8; x < img.width - 8; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            if (p[0] != cover.r || p[1] != cover.g || p[2] != cover.b || p[3] != cover.a) ++other;
        }
    EXPECT_EQ(other, 0);
    Image solid = makePlaceholder("manualskirt/ui/ui2.png", 200, 440, {255, 255, 255, 255}, "rect");
    Image blank = makePlaceholder("", 200, 440, {255, 255, 255, 255}, "rect");
    EXPECT_NE(solid.rgba, blank.rgba);  // the opaque one is labelled
}

// A frame's label is not drawn in its window: the window stays clear all through.
TEST(Placeholder, AFrameKeepsItsWindowClearOfItsLabel) {
    Image img = makePlaceholder("pumpkinoven/bg/10.png", 260, 230, {230, 120, 120, 255}, "frame", Rect{40, 0, 180, 196});
    ASSERT_EQ(img.width, 260);
    int inked = 0;
    // The window in pixel rows from the top: x 40 to 220, y 34 to 230 (inside its outline).
    for (int y = 40; y < 226; ++y)
        for (int x = 46; x < 214; ++x)
            if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] != 0) ++inked;
    EXPECT_EQ(inked, 0);
}

TEST(Placeholder, FontCoversPrintableAscii) {
    // Every printable letter but the space has ink, and distinct letters look distinct.
    for (char c = '!'; c <= '~'; ++c) {
        const uint8_t* rows = glyphRows(c);
        int bits = 0;
        for (int r = 0; r < kGlyphHeight; ++r) bits |= rows[r];
        EXPECT_NE(bits, 0) << c;
        EXPECT_EQ(bits & ~0x1f, 0) << c;
    }
    EXPECT_NE(std::memcmp(glyphRows('O'), glyphRows('0'), kGlyphHeight), 0);
    EXPECT_EQ(glyphRows('\x7f'), glyphRows('?'));
    EXPECT_EQ(textWidth("abc", 2), (3 * 6 - 1) * 2);
}

TEST(TextureCacheTest, MissingPictureIsOneLogLineAndAManifestSizedPlaceholder) {
    CacheState keep;
    gfxtest::TempDir dir;
    std::ofstream(dir / "manifest.json") << R"({"pictures": {
"gfxtest/box.png": {"size": [48, 30], "color": [10, 200, 30], "shape": "rect"},
"gfxtest/bad.png": {"size": ["wide", 3]},
"gfxtest/dot.png": {"size": [20, 20], "color": [900, -4, 30, 128], "shape": "ellipse"}
}})";
    auto& cache = TextureCache::get();
    LogCapture log;
    ASSERT_TRUE(cache.loadManifest(dir / "manifest.json"));
    ASSERT_EQ(log.lines.size(), 1u) << "the bad entry";
    log.lines.clear();
    cache.setSearchPaths({dir.path.string()});

    auto box = cache.load("gfxtest/box.png");
    EXPECT_TRUE(log.lines.empty()) << "a manifest picture is expected to be a placeholder";
    EXPECT_TRUE(box->placeholder);
    EXPECT_EQ(box->size(), Size(48, 30));
    EXPECT_EQ(box->pixel(10, 15), (Color4B{10, 200, 30, 255}));
    auto dot = cache.load("#gfxtest/dot.png");
    EXPECT_EQ(dot->pixel(10, 10), (Color4B{255, 0, 30, 128}));  // channels clamped

    auto none = cache.load("gfxtest/nowhere.png");
    auto again = cache.load("gfxtest/nowhere.png");
    EXPECT_EQ(none, again);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "picture not found: gfxtest/nowhere.png");
    EXPECT_EQ(none->size(), Size(64, 64));
    EXPECT_EQ(none->rgba.size(), 64u * 64u * 4u);
    cache.remove("gfxtest/nowhere.png");
    cache.remove("gfxtest/box.png");
    cache.remove("gfxtest/dot.png");
}

TEST(TextureCacheTest, RealFileIsReadAndReloadedAfterRemoval) {
    CacheState keep;
    gfxtest::TempDir dir;
    auto& cache = TextureCache::get();
    cache.setSearchPaths({dir.path.string()});
    Image img = gradient(16, 8);
    ASSERT_TRUE(writePng(dir / "gfxtest/grad.png", img));
    EXPECT_TRUE(dv::IO::exists("gfxtest/grad.png"));
    EXPECT_TRUE(dv::IO::exists(dir / "gfxtest/grad.png"));
    EXPECT_FALSE(dv::IO::exists("gfxtest/none.png"));
    EXPECT_FALSE(dv::IO::exists(dir / "gfxtest/none.png"));
    EXPECT_FALSE(dv::IO::exists(""));

    auto t = cache.load("gfxtest/grad.png");
    EXPECT_FALSE(t->placeholder);
    EXPECT_EQ(t->rgba, img.rgba);
    // Rewritten file: the cached picture stays until dropped, then the new pixels come in.
    ASSERT_TRUE(writePng(dir / "gfxtest/grad.png", gradient(4, 4)));
    EXPECT_EQ(cache.load("gfxtest/grad.png")->width, 16);
    dv::R::removeSpriteFrameByImageName("gfxtest/grad.png");
    EXPECT_FALSE(cache.has("gfxtest/grad.png"));
    EXPECT_EQ(cache.load("gfxtest/grad.png")->width, 4);

    // A file that claims to be a PNG but does not decode shows a placeholder of the default
    // size: a header may claim anything.
    {
        std::ifstream in(dir / "gfxtest/grad.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(dir / "gfxtest/cut.png", std::ios::binary) << bytes.substr(0, 40);
    }
    LogCapture log;
    auto cut = cache.load("gfxtest/cut.png");
    EXPECT_EQ(cut->size(), Size(64, 64));
    EXPECT_EQ(cut->rgba.size(), 64u * 64u * 4u);
    EXPECT_FALSE(log.lines.empty());
    cache.remove("gfxtest/grad.png");
    cache.remove("gfxtest/cut.png");
}

TEST(TextureCacheTest, SourceManifestGivesCommonPictures) {
    // The shipped manifest is one JSON object, read at start-up.
    auto* e = TextureCache::get().entry("loading/bg.png");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->size, Size(768, 512));  // full-screen pictures: 0.8 of the 960 x 640 base
}
