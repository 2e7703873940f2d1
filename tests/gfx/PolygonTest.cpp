#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "engine/physics/PolygonSprite.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// 64 x 64 picture in quarters: red lower-left, green lower-right, blue upper-left, white
// upper-right (rows run top first).
TexturePtr quarters() {
    return makeTexture("quarters", 64, 64, [](int x, int y) {
        bool top = y < 32, left = x < 32;
        return top ? (left ? kBlue : kWhite) : (left ? kRed : kGreen);
    });
}

// A slicing sprite without a body, with its outline given in points.
std::shared_ptr<PolygonSprite> piece(const TexturePtr& tex, std::vector<Vec2> outlinePoints, Vec2 at) {
    for (Vec2& v : outlinePoints) v = v / 32;
    auto s = PolygonSprite::create(tex, nullptr, std::move(outlinePoints), false, 32);
    s->setPosition(at);
    return s;
}

}  // namespace

class Polygon : public gfxtest::GlTest {};

TEST_F(Polygon, TheOutlineShowsThePictureFromItsLowerLeftCorner) {
    auto tex = quarters();
    auto scene = Scene::create();
    // The whole picture as a square at (100, 100); beside it, the lower-left half of the
    // picture as a triangle at (300, 100); above, the square turned by 90 degrees clockwise
    // about its corner and drawn at half opacity.
    scene->addChild(piece(tex, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {100, 100}));
    scene->addChild(piece(tex, {{0, 0}, {64, 0}, {0, 64}}, {300, 100}));
    auto turned = piece(tex, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {500, 400});
    turned->setRotation(90);
    turned->setOpacity(128);
    scene->addChild(turned);
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();

    EXPECT_TRUE(near(at(img, 116, 116), kRed));
    EXPECT_TRUE(near(at(img, 148, 116), kGreen));
    EXPECT_TRUE(near(at(img, 116, 148), kBlue));
    EXPECT_TRUE(near(at(img, 148, 148), kWhite));
    EXPECT_TRUE(near(at(img, 170, 116), kBlack));

    EXPECT_TRUE(near(at(img, 310, 110), kRed));
    EXPECT_TRUE(near(at(img, 340, 110), kGreen));
    EXPECT_TRUE(near(at(img, 310, 140), kBlue));
    EXPECT_TRUE(near(at(img, 350, 150), kBlack));  // beyond the diagonal

    // Clockwise by 90 degrees, the picture's lower-left quarter lies below-left of the corner's
    // x axis: x 500..564 becomes y 400..336.
    EXPECT_TRUE(near(at(img, 516, 384), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 516, 352), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(img, 548, 384), {0, 0, 128, 255}));
    EXPECT_TRUE(near(at(img, 516, 416), kBlack));
}

TEST_F(Polygon, PolygonsKeepTheirPlaceInTheDrawOrderAmongSprites) {
    auto tex = quarters();
    auto solid = makeTexture("grey", 40, 40, [](int, int) { return Color4B{128, 128, 128, 255}; });
    auto scene = Scene::create();
    auto below = std::make_shared<Sprite>();
    below->setTexture(solid);
    below->setPosition(132, 132);  // centre of the square below
    scene->addChild(below, 0);
    scene->addChild(piece(tex, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}, {100, 100}), 1);
    auto above = std::make_shared<Sprite>();
    above->setTexture(solid);
    above->setPosition(164, 164);  // over the square's upper-right corner
    scene->addChild(above, 2);
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, 120, 120), kRed));                 // the polygon over the first sprite
    EXPECT_TRUE(near(at(img, 150, 150), {128, 128, 128, 255}));  // the second sprite over the polygon
    EXPECT_TRUE(near(at(img, 180, 180), {128, 128, 128, 255}));

    // Texture coordinates that do not match the points draw nothing rather than read past them.
    r().beginFrame();
    r().drawTexturedPolygon(*tex, Affine{}, {{0, 0}, {100, 0}, {0, 100}}, {{0, 0}, {1, 0}}, kWhite);
    r().endFrame();
    EXPECT_TRUE(near(at(r().readPixels(), 10, 10), kBlack));
}
