/*
 * Photographs chosen nodes into a PNG file, then loads the file and checks its size and pixels.
 * The scene holds the photographed layer inside a moved parent, and a green backdrop outside that
 * layer, so a wrong transform or a stray node would show in the picture. Further tests check that
 * impossible requests return false with one log line each, and that a photo can be taken with no
 * renderer running.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ColorRect.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/gfx/Png.h"
#include "framework/SO.h"
#include "tests/gfx/GlFixture.h"
#include "tests/gfx/TempDir.h"

using namespace eng;
using gfxtest::near;

namespace {

// y is a picture row counted from the top, unlike the design coordinates used for the screen. For
// a photo whose rect starts at y 90 and is 120 high, row 100 holds design y 90 + 119 - 100 = 109.
Color4B px(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A layer with a red square at (100, 100)-(200, 200) and a half-transparent blue one to its
// right, inside a moved parent, so the photo must use world transforms.
std::shared_ptr<Node> buildScene(Scene& scene) {
    auto holder = Node::create();
    // The shift of 50 brings red from its own x of 50 to 100 in the world, and blue from 200 to
    // 250.
    holder->setPosition(50, 0);
    scene.addChild(holder);
    auto layer = Node::create();
    holder->addChild(layer);
    auto red = ColorRect::create({255, 0, 0, 255}, {100, 100});
    red->setPosition(50, 100);
    layer->addChild(red);
    auto blue = ColorRect::create({0, 0, 255, 128}, {50, 50});
    blue->setPosition(200, 100);
    layer->addChild(blue);
    scene.addChild(LayerColor::create({0, 255, 0, 255}), -1);  // not photographed
    // Only the inner layer is returned, so a photo of it leaves out the backdrop, which hangs on
    // the scene itself.
    return layer;
}

}  // namespace

class Shot : public gfxtest::GlTest {};

TEST_F(Shot, WritesThePngOfTheNodesInsideTheRect) {
    gfxtest::TempDir dir;
    auto scene = Scene::create();
    auto layer = buildScene(*scene);
    Director::get().runWithScene(scene);
    // Neither folder in this path is made by the test; shot has to create them.
    std::string path = dir / "photos/autumn/shot.png";
    ASSERT_TRUE(dv::SO::shot({.nodes = {layer}, .rect = {90, 90, 200, 120}, .path = path}));
    Image img;
    ASSERT_TRUE(readPng(path, img));
    EXPECT_EQ(img.width, 200);
    EXPECT_EQ(img.height, 120);
    // Top row first: design y 209 is row 0.
    EXPECT_TRUE(near(px(img, 5, 5), {0, 0, 0, 0}, 0));                // outside the nodes: clear
    EXPECT_TRUE(near(px(img, 20, 100), {255, 0, 0, 255}, 0));         // (110, 109)
    // Column 180 is design x 270, inside blue's 250..300. The next probe, column 150, is x 240, in
    // the gap after red ends at 200.
    EXPECT_TRUE(near(px(img, 180, 100), {0, 0, 255, 128}, 2));        // straight alpha kept
    EXPECT_TRUE(near(px(img, 150, 100), {0, 0, 0, 0}, 0));

    // Half size, over a background colour.
    std::string half = dir / "half.png";
    ASSERT_TRUE(dv::SO::shot({.nodes = {layer}, .rect = {90, 90, 200, 120}, .path = half, .renderBackground = true,
                              .backgroundColor = {255, 230, 201, 255}, .scaleMode = dv::SO::SCALE_MODE_PERCENTAGE,
                              .scalePercentage = 50}));
    ASSERT_TRUE(readPng(half, img));
    EXPECT_EQ(img.width, 100);
    EXPECT_EQ(img.height, 60);
    EXPECT_TRUE(near(px(img, 2, 2), {255, 230, 201, 255}, 0));
    // At half size, (10, 50) stands for (20, 100) of the full photo, the same red spot as before.
    EXPECT_TRUE(near(px(img, 10, 50), {255, 0, 0, 255}, 0));

    // The frame on screen is untouched by the photo.
    r().renderFrame();
    // Green here shows that the photo left the screen's own drawing as it was, with the backdrop
    // still in place.
    EXPECT_TRUE(near(at(r().readPixels(), 600, 600), {0, 255, 0, 255}));
}

TEST_F(Shot, FailsHonestly) {
    gfxtest::TempDir dir;
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto scene = Scene::create();
    auto layer = buildScene(*scene);
    Director::get().runWithScene(scene);
    std::string file = dir / "file";
    // A plain file cannot hold folders, so making the path below it has to fail.
    std::ofstream(file) << "x";
    EXPECT_FALSE(dv::SO::shot({.nodes = {layer}, .rect = {0, 0, 100, 100}, .path = file + "/under/a/file.png"}));
    EXPECT_FALSE(dv::SO::shot({.nodes = {layer}, .rect = {0, 0, 0, 100}, .path = dir / "empty.png"}));
    EXPECT_FALSE(dv::SO::shot({.nodes = {layer}, .rect = {0, 0, 10, 10}, .path = ""}));
    setLogSink(old);
    // One line for each of the three refused calls.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST(ShotWithoutRenderer, MakesItsOwnContext) {
    Director::reset();
    // The test only means something with no renderer about, so this ends it early if one exists.
    ASSERT_EQ(GlRenderer::current(), nullptr);
    gfxtest::TempDir dir;
    auto scene = Scene::create();
    auto layer = buildScene(*scene);
    Director::get().runWithScene(scene);
    std::string path = dir / "alone.png";
    // The rect is exactly the red square, so the picture's centre must be red.
    ASSERT_TRUE(dv::SO::shot({.nodes = {layer}, .rect = {100, 100, 100, 100}, .path = path}));
    Image img;
    ASSERT_TRUE(readPng(path, img));
    EXPECT_TRUE(near(px(img, 50, 50), {255, 0, 0, 255}, 0));
    // The context made for the photo must be gone again afterwards.
    EXPECT_EQ(GlRenderer::current(), nullptr);
}
