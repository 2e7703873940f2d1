// The bath item bar: dragging an item home or into the pool, its gates, the timings from the
// drop to the colour change and the towels, the end colours, and what the pool looks like.
#include <gtest/gtest.h>

#include <memory>

#include "app/therma/node/Item.h"
#include "app/therma/node/UI.h"
#include "engine/render/Headless.h"
#include "framework/Screen.h"
#include "tests/app/therma/ThermaFixture.h"

namespace therma::test {
namespace {

using eng::Vec2;

class BathItems : public ThermaFixture {
protected:
    [[nodiscard]] static double now() { return eng::Director::get().time(); }
    [[nodiscard]] static Item* item(int id) { return thermaplay::Road::barItem(id); }
    [[nodiscard]] static UI* bar() { return thermaplay::Road::bar(); }
    [[nodiscard]] Vec2 pool() const { return {480 + X(), 200}; }
    static bool same(const std::optional<common::Rgba>& c, eng::Color3B want) {
        return c && std::abs(c->r * 255 - want.r) < 0.5f && std::abs(c->g * 255 - want.g) < 0.5f &&
               std::abs(c->b * 255 - want.b) < 0.5f;
    }
};

TEST_F(BathItems, AnItemDroppedOutsideTheZoneFliesHomeIn02sAndBounces) {
    ASSERT_TRUE(toBar());
    Item* herbs = item(2);
    const Vec2 home = herbs->_iniP;
    drag(center(herbs), {100 + X(), 520}, 8);
    EXPECT_EQ(herbs->getParent(), bar());
    EXPECT_TRUE(main()->bath().uiLock());
    advance(0.2f);
    EXPECT_NEAR(herbs->px(), home.x, 0.01f);
    EXPECT_NEAR(herbs->py(), home.y, 0.01f);
    EXPECT_FALSE(herbs->_touchLock);
    EXPECT_FALSE(main()->bath().uiLock());
    advance(0.1f);
    EXPECT_GT(herbs->getScaleX(), 1.01f);  // the bounce
    advance(0.5f);
    EXPECT_FLOAT_EQ(herbs->getScaleX(), 1);
    EXPECT_TRUE(herbs->_shadow->isVisible());
    EXPECT_EQ(main()->towels().towelFrameCount(), 0);
}

TEST_F(BathItems, TheDropTestTakesTheFingerNotThePicture) {
    ASSERT_TRUE(toBar());
    Item* milk = item(3);
    // The finger just right of the zone; the picture, held by its lower right, lies over it.
    const Vec2 finger{740 + X(), 200};
    down(0, center(milk));
    step();
    move(0, finger);
    step();
    EXPECT_TRUE(main()->bath().detectmask()->getBoundingBox().intersects(milk->getBoundingBox()));
    up(0, finger);
    step();
    EXPECT_EQ(milk->getParent(), bar());
    advance(1);
    EXPECT_FALSE(milk->_used);
}

TEST_F(BathItems, OneItemAtATimeAndNoneWhileTheBarSlidesIn) {
    ASSERT_TRUE(toQuick());
    // The bar is on its way in.
    ASSERT_TRUE(bar());
    advance(0.1f);
    const Vec2 petalsWhileSliding = center(item(1));
    tap(petalsWhileSliding);
    EXPECT_EQ(item(1)->getParent(), bar());
    advance(1);

    // Held: a second finger on another item takes nothing.
    down(0, center(item(1)));
    step();
    ASSERT_TRUE(item(1)->_touchLock);
    down(1, center(item(2)));
    step();
    EXPECT_FALSE(item(2)->_touchLock);
    up(1, center(item(2)));
    // Flying home: still nothing.
    up(0, {100 + X(), 520});
    step();
    tap(center(item(3)));
    EXPECT_FALSE(item(3)->_touchLock);
    EXPECT_EQ(item(3)->getParent(), bar());
    advance(0.3f);
    // Home again: the next item may be taken.
    down(0, center(item(3)));
    step();
    EXPECT_TRUE(item(3)->_touchLock);
    up(0, {100 + X(), 520});
    step();
}

TEST_F(BathItems, BeforeTheWaitEndsTheZoneTakesNothing) {
    ASSERT_TRUE(toQuick());
    // The wait is over here; an earlier drop would find _moverOver unset.
    main()->_moverOver = false;
    advance(1);
    drag(center(item(1)), pool(), 6);
    EXPECT_FALSE(item(1)->_used);
    EXPECT_EQ(item(1)->getParent(), bar());
}

// From the release to the pool's colour change and to the towels (3 s after toBeWarm).
TEST_F(BathItems, TimingsFromTheDropAndTheEndColoursByItem) {
    struct Case {
        int id;
        double colourAt, warmAt;
    };
    for (const Case& c : {Case{1, 1.6, 1.6}, Case{2, 0.9, 0.9}, Case{3, 1.1, 2.9}}) {
        SCOPED_TRACE(c.id);
        eng::Director::reset();
        ASSERT_TRUE(toBar());
        Main* m = main();
        Item* it = item(c.id);
        drag(center(it), pool(), 4);
        ASSERT_TRUE(it->_used);
        const double dropped = now();
        double coloured = -1, towels = -1;
        for (int f = 0; f < 60 * 8 && towels < 0; ++f) {
            step();
            if (coloured < 0 && !same(m->_water2->_endRgb, Main::kWater2)) coloured = now() - dropped;
            if (towels < 0 && m->towels().towelFrameCount() == 1) towels = now() - dropped;
        }
        EXPECT_NEAR(coloured, c.colourAt, 2.5 / 60);
        EXPECT_NEAR(towels, c.warmAt + 3, 2.5 / 60);
        EXPECT_EQ(m->_colorId, c.id);
        // The bar left with the two others; nothing can be dragged again.
        EXPECT_EQ(bar(), nullptr);
        const Main::PoolColor& want = Main::kPoolColors[static_cast<size_t>(c.id - 1)];
        EXPECT_TRUE(same(m->_water1->_endRgb, want.water1));
        EXPECT_TRUE(same(m->_water2->_endRgb, want.water2));
        for (auto& w : m->_personMasks) EXPECT_EQ(live(w)->getColor(), want.water2);
        ASSERT_EQ(m->_personShadows.size(), 4u);
        for (auto& w : m->_personShadows) EXPECT_EQ(live(w)->getColor(), want.water1);
        EXPECT_EQ(played("sfx23727024"), 1);
    }
}

TEST_F(BathItems, TenPetalsLandWithOneEffectAndFloat) {
    ASSERT_TRUE(toBar());
    drag(center(item(1)), pool(), 4);
    advance(3.5f);
    EXPECT_EQ(played("sfx23727007"), 1);
    int floating = 0;
    for (auto& c : main()->getChildren())
        if (auto* p = dynamic_cast<Piece*>(c.get()); p && p->isrun) ++floating;
    EXPECT_EQ(floating, 10);
}

TEST_F(BathItems, HerbsSpreadAwayFromTheCentre) {
    ASSERT_TRUE(toBar());
    Item* bag = item(2);
    drag(center(bag), pool(), 4);
    std::vector<std::weak_ptr<Piece>> herbs = bag->_herb;
    // Let go together 0.4 s after the drop; their x then is where they started.
    advance(0.4f);
    std::vector<float> from;
    for (auto& w : herbs) from.push_back(live(w)->worldpoint().x);
    advance(0.5f);
    int right = 0, left = 0;
    for (size_t i = 0; i < herbs.size(); ++i) {
        const float to = live(herbs[i])->worldpoint().x;
        if (from[i] > dv::V::w_2()) {
            EXPECT_GE(to, from[i] - 1) << i;
            ++right;
        } else {
            EXPECT_LE(to, from[i] + 1) << i;
            ++left;
        }
    }
    EXPECT_EQ(right + left, 9);
}

// What the child sees: the pool's water turns from blue to pink after the petals.
TEST_F(BathItems, ThePoolIsDrawnBlueAndThenPink) {
    auto gl = eng::Headless::create(1024, 768);
    ASSERT_TRUE(gl) << "no headless GL ES 2.0 context";
    ASSERT_TRUE(toBar());
    const Vec2 inWater{160 + X(), 130};
    auto pixel = [&] {
        gl->renderer->renderFrame();
        eng::Image img = gl->renderer->readPixels();
        const float k = static_cast<float>(img.width) / dv::V::w();
        const int x = static_cast<int>(inWater.x * k), y = img.height - 1 - static_cast<int>(inWater.y * k);
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return eng::Color4B{p[0], p[1], p[2], p[3]};
    };
    const eng::Color4B blue = pixel();
    EXPECT_GT(blue.b, blue.r + 80);
    drag(center(item(1)), pool(), 4);
    advance(4);
    const eng::Color4B pink = pixel();
    EXPECT_GT(pink.r, pink.g + 30);
    EXPECT_GT(pink.r, 200);
}

}  // namespace
}  // namespace therma::test
