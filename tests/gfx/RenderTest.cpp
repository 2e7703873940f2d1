/*
 * Draws small scenes into a 1024 x 768 frame, reads the pixels back and compares chosen points
 * with colours worked out by hand. Probes are given in design coordinates, with y growing upward,
 * and are placed just inside or outside an edge so that a wrong transform changes the colour
 * found. The tests cover blending, flips, tints, anchors, rotation and the fade between scenes,
 * and one reads the renderer's counters instead of pixels. A scene has to be running and a frame
 * rendered before the pixels or counters mean anything.
 */
#include <gtest/gtest.h>

#include "engine/ColorRect.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {
const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
}

class Render : public gfxtest::GlTest {};

TEST_F(Render, RedSpriteRotatedAndFadedOverBlue) {
    auto scene = Scene::create();
    auto blue = std::make_shared<Sprite>();
    blue->setTexture(makeTexture("blue", 200, 200, [](int, int) { return kBlue; }));
    blue->setPosition(400, 300);
    auto red = std::make_shared<Sprite>();
    red->setTexture(makeTexture("red", 100, 100, [](int, int) { return kRed; }));
    red->setPosition(400, 300);
    red->setRotation(45);
    red->setOpacity(128);
    // The z order puts red over blue; the mixed colour below depends on red being blended last.
    scene->addChild(blue, 0);
    scene->addChild(red, 1);
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();
    // The probes below assume this frame size, so a mismatch ends the test here.
    ASSERT_EQ(img.width, 1024);
    ASSERT_EQ(img.height, 768);

    // Opacity 128 leaves red at 255 * 128 / 255 = 128 and lets 127 of the blue through.
    const Color4B mix{128, 0, 127, 255};
    EXPECT_TRUE(near(at(img, 400, 300), mix));       // centre: half red over blue
    // Half the diagonal of a 100 square is 50 * 1.414 = 70.7, so the tip is at about 370.7 and 365
    // is just inside. The next probe is 45 + 45 = 90 away along the axes, beyond 70.7, and so
    // outside the diamond.
    EXPECT_TRUE(near(at(img, 400, 365), mix));       // a corner of the diamond reaches up to ~370
    EXPECT_TRUE(near(at(img, 445, 345), kBlue));     // the unrotated corner is no longer red
    EXPECT_TRUE(near(at(img, 310, 210), kBlue));     // blue only
    EXPECT_TRUE(near(at(img, 600, 300), kBlack));    // nothing
}

TEST_F(Render, FlipAndTintAndAnchor) {
    // Left half green, right half white; the top row a yellow marker.
    auto tex = makeTexture("halves", 100, 50, [](int x, int y) {
        // y counts down from the top of the picture here, so these are the five uppermost rows.
        if (y < 5) return Color4B{255, 255, 0, 255};
        return x < 50 ? Color4B{0, 255, 0, 255} : Color4B{255, 255, 255, 255};
    });
    // The marker spans the full width, so flipping x leaves topLeft yellow. Flipping y moves the
    // marker to the bottom, and topLeft then shows the green of the left half.
    struct Case {
        bool flipX, flipY;
        Color4B left, right, topLeft;
    } cases[] = {
        {false, false, {0, 255, 0, 255}, {255, 255, 255, 255}, {255, 255, 0, 255}},
        {true, false, {255, 255, 255, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}},
        {false, true, {0, 255, 0, 255}, {255, 255, 255, 255}, {0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        Director::reset();
        auto scene = Scene::create();
        auto s = std::make_shared<Sprite>();
        s->setTexture(tex);
        s->setPosition(200, 200);  // centre anchor: covers 150..250 x 175..225
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        scene->addChild(s);
        auto tinted = std::make_shared<Sprite>();
        tinted->setTexture(tex);
        tinted->setPosition(600, 200);
        tinted->setColor({255, 0, 0});  // white becomes red, green becomes black
        scene->addChild(tinted);
        Director::get().runWithScene(scene);
        r().renderFrame();
        Image img = r().readPixels();
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        EXPECT_TRUE(near(at(img, 160, 200), c.left));
        EXPECT_TRUE(near(at(img, 240, 200), c.right));
        // The sprite's top edge is at 225, so 223 falls inside the five marker rows.
        EXPECT_TRUE(near(at(img, 155, 223), c.topLeft));
        EXPECT_TRUE(near(at(img, 145, 200), kBlack));
        // The tint multiplies channel by channel: white (255, 255, 255) times (255, 0, 0) keeps
        // only its red. This sprite covers 550..650, so x 640 is in its white half.
        EXPECT_TRUE(near(at(img, 640, 200), {255, 0, 0, 255}));
        EXPECT_TRUE(near(at(img, 560, 200), kBlack));
    }
}

TEST_F(Render, ColourLayerFillsScreenAndRectangleItsBox) {
    auto scene = Scene::create();
    auto layer = LayerColor::create({0, 128, 0, 255});
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    scene->addChild(layer);
    auto rect = ColorRect::create({255, 255, 255, 255}, {100, 50});
    // Anchored at the middle of its top edge, the rectangle covers 462..562 x 718..768, flush with
    // the top of the screen.
    rect->setAnchorPoint({0.5f, 1});
    rect->setPosition(512, 768);
    rect->setOpacity(102);  // 40 %
    scene->addChild(rect);
    auto small = LayerColor::create({255, 0, 0, 255}, {10, 10});
    small->setPosition(20, 30);  // by its lower-left corner
    scene->addChild(small);
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, 1, 1), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(img, 1020, 760), {0, 128, 0, 255}));
    // With 102 / 255 = 0.4, red and blue become 255 * 0.4 = 102 and green becomes 102 + 128 * 0.6
    // = 178.8.
    EXPECT_TRUE(near(at(img, 512, 740), {102, 179, 102, 255}));  // white at 40 % over green
    EXPECT_TRUE(near(at(img, 512, 700), {0, 128, 0, 255}));      // below the rectangle
    EXPECT_TRUE(near(at(img, 25, 35), kRed));
    // The small layer covers 20..30 x 30..40, so x 35 is already past it.
    EXPECT_TRUE(near(at(img, 35, 35), {0, 128, 0, 255}));
}

TEST_F(Render, BatchesQuadsOfOnePicture) {
    auto scene = Scene::create();
    auto tex = makeTexture("dot", 8, 8, [](int, int) { return kRed; });
    for (int i = 0; i < 50; ++i) {
        auto s = std::make_shared<Sprite>();
        s->setTexture(tex);
        s->setPosition(20.0f + i * 10, 100);
        scene->addChild(s);
    }
    // The rectangle does not use the dots' texture, so it cannot join their batch: 50 + 1 quads,
    // in one draw call for the dots and one for the rectangle.
    scene->addChild(ColorRect::create(kBlue, {5, 5}));
    Director::get().runWithScene(scene);
    r().renderFrame();
    EXPECT_EQ(r().stats().quads, 51);
    EXPECT_EQ(r().stats().drawCalls, 2);
}

TEST_F(Render, FadeOverlayShowsDuringTransition) {
    auto first = Scene::create();
    first->addChild(LayerColor::create(kBlue));
    Director::get().runWithScene(first);
    auto second = Scene::create();
    second->addChild(LayerColor::create(kRed));
    Director::get().replaceScene(second, Fade{1.0f, {255, 255, 255}});
    Director::get().step(1.0f / 60);
    for (int i = 0; i < 14; ++i) Director::get().step(1.0f / 60);  // a quarter of the way
    r().renderFrame();
    Color4B quarter = at(r().readPixels(), 500, 400);
    // The overlay is fully white after 0.5 s, so after 15 steps (0.25 s) it is half opaque: blue
    // keeps 255 while red and green rise to about 128. One step changes the cover by 255 / 30 =
    // 8.5 levels, so a tolerance of 12 allows for being one frame off.
    EXPECT_TRUE(near(quarter, {128, 128, 255, 255}, 12)) << "white half over blue";
    for (int i = 0; i < 15; ++i) Director::get().step(1.0f / 60);  // the midpoint: all white
    r().renderFrame();
    EXPECT_TRUE(near(at(r().readPixels(), 500, 400), {255, 255, 255, 255}, 12));
    // These bring the total to 70 steps, ten more than the one-second fade needs.
    for (int i = 0; i < 40; ++i) Director::get().step(1.0f / 60);  // over: the new scene
    r().renderFrame();
    EXPECT_TRUE(near(at(r().readPixels(), 500, 400), kRed));
}

TEST_F(Render, RotationIsClockwiseInDesignSpace) {
    auto tex = makeTexture("halves90", 100, 50, [](int x, int y) {
        if (y < 5) return Color4B{255, 255, 0, 255};
        return x < 50 ? Color4B{0, 255, 0, 255} : Color4B{255, 255, 255, 255};
    });
    auto scene = Scene::create();
    auto s = std::make_shared<Sprite>();
    s->setTexture(tex);
    s->setPosition(200, 200);
    s->setRotation(90);  // now covers 175..225 x 150..250
    scene->addChild(s);
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();
    // A quarter turn clockwise takes an offset (x, y) to (y, -x): (-40, 0) in the green half lands
    // at (0, 40), and (0, 23) in the marker rows lands at (23, 0).
    EXPECT_TRUE(near(at(img, 200, 240), {0, 255, 0, 255}));      // the left half went up
    EXPECT_TRUE(near(at(img, 200, 160), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(img, 223, 200), {255, 255, 0, 255}));    // the top row went right
    // This point lay inside the unrotated sprite, which reached x 250; the turned one ends at 225.
    EXPECT_TRUE(near(at(img, 240, 200), kBlack));
}
