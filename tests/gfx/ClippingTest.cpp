#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ColorRect.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ClippingNode.h"
#include "tests/gfx/GlFixture.h"

using namespace eng;
using gfxtest::makeTexture;
using gfxtest::near;

namespace {

const Color4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kGreen{0, 255, 0, 255};
constexpr float kFrame = 1.0f / 60;

// 200 x 200: an opaque disc of radius 50, a half-transparent ring out to 80, clear outside.
TexturePtr discTexture() {
    return makeTexture("disc", 200, 200, [](int x, int y) {
        float r = std::hypot(x + 0.5f - 100, y + 0.5f - 100);
        if (r < 50) return Color4B{255, 255, 255, 255};
        if (r < 80) return Color4B{255, 255, 255, 128};
        return Color4B{0, 0, 0, 0};
    });
}

std::shared_ptr<Sprite> spriteOf(const TexturePtr& t, Vec2 at) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(t);
    s->setPosition(at);
    return s;
}

// A clipping node at the origin whose content is a full-screen red rectangle.
std::shared_ptr<ClippingNode> redClip(Node::Ptr stencil, float threshold, bool inverted) {
    auto clip = ClippingNode::create(std::move(stencil));
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    clip->addChild(ColorRect::create(kRed, {1024, 768}));
    return clip;
}

// Records the touches it is offered and claims them.
class Pad : public ColorRect {
public:
    Pad(Color4B c, Size s) {
        setColor4B(c);
        setContentSize(s);
        bindTouch();
    }
    TouchClaim onTouchBegan(const Touch&) override {
        ++began;
        return TouchClaim::Swallow;
    }
    int began = 0;
};

void tap(Vec2 p) {
    Director::get().touch().queue({1, TouchPhase::Began, p});
    Director::get().touch().queue({1, TouchPhase::Ended, p});
    Director::get().step(kFrame);
}

}  // namespace

class Clipping : public gfxtest::GlTest {};

TEST_F(Clipping, ShowsContentOnlyWhereTheStencilMarks) {
    // Sample points: the disc's centre, the ring, a corner of the picture's box (clear), and
    // outside the box.
    const Vec2 centre{400, 300}, ring{465, 300}, boxCorner{495, 395}, outside{700, 300};
    struct Case {
        const char* name;
        float threshold;
        bool inverted;
        bool centre, ring, boxCorner, outside;  // red shows
    } cases[] = {
        {"threshold 0", 0, false, true, true, false, false},
        {"threshold 0.4 keeps the half-clear ring", 0.4f, false, true, true, false, false},
        {"threshold 0.6 drops the ring", 0.6f, false, true, false, false, false},
        {"threshold 1 takes the whole quad", 1, false, true, true, true, false},
        {"inverted, threshold 0", 0, true, false, false, true, true},
        {"inverted, threshold 0.6", 0.6f, true, false, true, true, true},
        {"inverted, whole quad", 1, true, false, false, false, true},
    };
    auto disc = discTexture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Director::reset();
        auto scene = Scene::create();
        scene->addChild(redClip(spriteOf(disc, centre), c.threshold, c.inverted));
        Director::get().runWithScene(scene);
        r().renderFrame();
        Image img = r().readPixels();
        auto want = [](bool red) { return red ? kRed : kBlack; };
        EXPECT_TRUE(near(at(img, centre.x, centre.y), want(c.centre)));
        EXPECT_TRUE(near(at(img, ring.x, ring.y), want(c.ring)));
        EXPECT_TRUE(near(at(img, boxCorner.x, boxCorner.y), want(c.boxCorner)));
        EXPECT_TRUE(near(at(img, outside.x, outside.y), want(c.outside)));
    }
}

TEST_F(Clipping, ContainerStencilAndNoStencil) {
    auto scene = Scene::create();
    // Two holes in one empty node, inverted: a dimmer with two windows.
    auto holes = Node::create();
    holes->addChild(spriteOf(discTexture(), {200, 200}));
    auto second = spriteOf(discTexture(), {700, 500});
    second->setScale(0.5f);  // opaque core out to 25
    holes->addChild(second);
    scene->addChild(redClip(holes, 0, true));
    // No stencil marks nothing: a plain clip hides all, an inverted one nothing.
    auto plainEmpty = ClippingNode::create();
    plainEmpty->addChild(ColorRect::create(kGreen, {100, 100}));
    plainEmpty->setPosition(900, 0);
    scene->addChild(plainEmpty, 1);
    auto invertedEmpty = ClippingNode::create();
    invertedEmpty->setInverted(true);
    invertedEmpty->addChild(ColorRect::create(kGreen, {100, 100}));
    invertedEmpty->setPosition(900, 600);
    scene->addChild(invertedEmpty, 1);
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, 200, 200), kBlack));
    EXPECT_TRUE(near(at(img, 700, 500), kBlack));
    EXPECT_TRUE(near(at(img, 720, 500), kBlack));  // inside the scaled core
    EXPECT_TRUE(near(at(img, 740, 500), kRed));    // outside it (scaled ring 25..40 is half clear)
    EXPECT_TRUE(near(at(img, 500, 400), kRed));
    EXPECT_TRUE(near(at(img, 950, 50), kRed)) << "an empty plain clip shows none of its content";
    EXPECT_TRUE(near(at(img, 950, 650), kGreen)) << "an empty inverted clip shows all of it";
}

TEST_F(Clipping, NestsThreeLevelsAndRestoresAfterwards) {
    auto scene = Scene::create();
    // Outer: x < 600. Middle: y < 400 (placed in the outer's space). Inner, inverted: a hole
    // 100 x 100 at (100, 100).
    auto outer = ClippingNode::create(ColorRect::create(kBlack, {600, 768}));
    auto middle = ClippingNode::create(ColorRect::create(kBlack, {1024, 400}));
    auto hole = ColorRect::create(kBlack, {100, 100});
    hole->setPosition(100, 100);
    auto inner = ClippingNode::create(hole);
    inner->setInverted(true);
    inner->addChild(ColorRect::create(kRed, {1024, 768}));
    middle->addChild(inner);
    // A sibling of the inner clip: clipped by outer and middle only.
    auto band = ColorRect::create(kGreen, {1024, 50});
    band->setPosition(0, 300);
    middle->addChild(band, 1);
    outer->addChild(middle);
    scene->addChild(outer);
    // Drawn after every clip: unclipped everywhere.
    auto after = ColorRect::create({0, 0, 255, 255}, {40, 40});
    after->setPosition(900, 700);
    scene->addChild(after, 1);
    Director::get().runWithScene(scene);
    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, 50, 50), kRed));      // inside all three
    EXPECT_TRUE(near(at(img, 150, 150), kBlack));  // the inverted hole
    EXPECT_TRUE(near(at(img, 300, 500), kBlack));  // above the middle clip
    EXPECT_TRUE(near(at(img, 700, 100), kBlack));  // right of the outer clip
    EXPECT_TRUE(near(at(img, 300, 320), kGreen));  // the sibling band, inside outer and middle
    EXPECT_TRUE(near(at(img, 700, 320), kBlack));  // the band beyond the outer clip
    EXPECT_TRUE(near(at(img, 920, 720), {0, 0, 255, 255}));
}

TEST_F(Clipping, StencilRunsItsActionsAndGoesWithTheClip) {
    auto scene = Scene::create();
    auto hole = spriteOf(discTexture(), {500, 400});
    hole->setScale(0.2f);  // core radius 10
    auto clip = redClip(hole, 0, false);
    scene->addChild(clip);
    Director::get().runWithScene(scene);
    hole->runAction(makeScaleTo(0.5f, 2, 2));
    for (int i = 0; i < 30; ++i) Director::get().step(kFrame);
    EXPECT_FLOAT_EQ(hole->getScale(), 2.0f);
    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, 580, 400), kRed)) << "the grown core reaches out to 100";

    clip->removeFromParent();
    EXPECT_TRUE(hole->isDestroyed());
}

TEST_F(Clipping, TouchesOnlyWhereTheStencilShows) {
    auto disc = discTexture();
    struct Case {
        const char* name;
        bool inverted;
        Vec2 point;
        bool padGetsIt;
    } cases[] = {
        {"on the opaque core", false, {400, 300}, true},
        {"in the box but on clear pixels", false, {495, 395}, false},
        {"inverted, on the core", true, {400, 300}, false},
        {"inverted, on clear pixels", true, {495, 395}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Director::reset();
        auto scene = Scene::create();
        auto below = std::make_shared<Pad>(kGreen, Size{1024, 768});
        scene->addChild(below, 0);
        auto clip = ClippingNode::create(spriteOf(disc, {400, 300}));
        clip->setAlphaThreshold(0);
        clip->setInverted(c.inverted);
        auto pad = std::make_shared<Pad>(kRed, Size{1024, 768});
        clip->addChild(pad);
        scene->addChild(clip, 1);
        Director::get().runWithScene(scene);
        tap(c.point);
        EXPECT_EQ(pad->began, c.padGetsIt ? 1 : 0);
        EXPECT_EQ(below->began, c.padGetsIt ? 0 : 1) << "a refused point falls through to the node below";
    }
}

TEST_F(Clipping, TouchFollowsTheStencilBoxWithoutAlphaTest) {
    auto scene = Scene::create();
    auto stencil = ColorRect::create(kBlack, {100, 100});
    stencil->setPosition(100, 100);
    stencil->setRotation(45);  // a diamond about its lower-left corner
    auto clip = ClippingNode::create(stencil);
    clip->setPosition(50, 0);
    auto pad = std::make_shared<Pad>(kRed, Size{1024, 768});
    clip->addChild(pad);
    scene->addChild(clip);
    Director::get().runWithScene(scene);
    // Corner at (150, 100) in the world; the square lies between the rays at -45 and +45
    // degrees from it, reaching 141 to the right.
    const Vec2 in{280, 100}, beside{200, 160};
    EXPECT_TRUE(clip->stencilCovers(in));
    EXPECT_FALSE(clip->stencilCovers(beside));
    tap(beside);
    EXPECT_EQ(pad->began, 0);
    tap(in);
    EXPECT_EQ(pad->began, 1);
    r().renderFrame();
    Image img = r().readPixels();
    EXPECT_TRUE(near(at(img, in.x, in.y), kRed)) << "touch and drawing agree";
    EXPECT_TRUE(near(at(img, beside.x, beside.y), kBlack));
}
