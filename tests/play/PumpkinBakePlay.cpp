// The batter scene and the oven scene played through as a child plays them, entered at
// "pumpkinmake" as "pumpkincook" hands over (no parameters, no transition).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Headless.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "host/Game.h"
#include "tests/kit/Drawn.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Monkey.h"
#include "tests/play/PumpkinBakeRoad.h"

namespace {

KIT_MONKEY_SCENE("pumpkinmake");
KIT_MONKEY_SCENE("pumpkinmake", .stage = 2);
KIT_MONKEY_SCENE("pumpkinmake", .stage = 3);
KIT_MONKEY_SCENE("pumpkinmake", .stage = 4);
KIT_MONKEY_SCENE("pumpkinmake", .stage = 5);
KIT_MONKEY_SCENE("pumpkinoven");

class PumpkinBakePlay : public kit::Fixture {};

// What the child sees, drawn by the renderer that shows the game.
class PumpkinBakeDrawn : public kit::DrawnSuite<kit::Fixture> {
protected:
    // The drawn pixel at a screen point (design points, origin at the bottom left).
    static eng::Color4B at(eng::Vec2 p) {
        // Draws a fresh frame on each call, so the pixel shows the scene as the last advance()
        // left it and not a picture from before it.
        gl()->renderer->renderFrame();
        const eng::Image img = gl()->renderer->readPixels();
        const int x = static_cast<int>(p.x * static_cast<float>(img.width) / dv::V::w());
        // Image rows count from the top while design points count from the bottom, so y is flipped
        // before it is scaled. With a design height of 640 and an image 1280 rows high, p.y = 160
        // gives (640 - 160) * 2 = row 960. The point has to lie inside the screen, above its
        // bottom edge, or the index below runs past the image.
        const int y = static_cast<int>((dv::V::h() - p.y) * static_cast<float>(img.height) / dv::V::h());
        // Rows lie one after another with four bytes to a pixel. In an image 1000 wide, x = 3 and
        // y = 2 start at byte (2 * 1000 + 3) * 4 = 8012.
        const uint8_t* px = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return {px[0], px[1], px[2], px[3]};
    }
    // A band and not one exact colour: (240, 160, 40) passes, while white fails on green and blue.
    static bool orange(eng::Color4B c) { return c.r > 220 && c.g > 130 && c.g < 190 && c.b < 90; }
};

TEST_F(PumpkinBakeDrawn, TheOvenGivesWayToTheRoomWithTheSlicesOnTheTable) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    bakeroad::BakeRoad road;
    host::game().enterScene("pumpkinoven");
    road.advance(0.3f);
    auto* oven = bakeroad::BakeRoad::oven();
    ASSERT_TRUE(oven);
    auto* slice = bakeroad::BakeRoad::live(oven->_cookies[0]);
    ASSERT_TRUE(slice);
    // The same slice is sampled twice, and its world point is asked for again the second time, so
    // the check holds even if the slice has moved in between.
    const eng::Color4B before = at(slice->worldpoint());
    EXPECT_FALSE(orange(before)) << "the backdrop and the oven hide the room";
    road.advance(6);
    EXPECT_TRUE(orange(at(slice->worldpoint()))) << "a slice on the plate";
}

TEST_F(PumpkinBakeDrawn, TheFinishedBatterShowsInTheBowlAndTheFilledCupsThroughTheMould) {
    ASSERT_TRUE(gl()) << "no headless GL ES 2.0 context";
    bakeroad::BakeRoad road;
    host::game().enterScene("pumpkinmake", {.stage = 4});
    road.advance(1.7f);
    auto* bowl = bakeroad::BakeRoad::bowl();
    ASSERT_TRUE(bowl);
    EXPECT_TRUE(orange(at(bowl->_stir->worldpoint()))) << "the finished batter";
    // Entering the scene again replaces the kitchen, so `bowl` is not used from here on and the
    // mould is looked up in the new scene.
    host::game().enterScene("pumpkinmake", {.stage = 5});
    road.advance(3.5f);
    auto* mould = bakeroad::BakeRoad::mould();
    ASSERT_TRUE(mould);
    for (int id = 1; id <= 4; ++id) EXPECT_TRUE(orange(at(bakeroad::BakeRoad::cupCentre(id)))) << "cup " << id;
    // Between the cups the tray of the mould's front.
    const eng::Color4B tray = at(mould->convertToWorldSpace({160, 60}));
    // With red at 170 the tray also fails orange(), which shows that the orange seen at the cups
    // does not simply cover the whole mould.
    EXPECT_EQ(tray.r, 170);
    EXPECT_EQ(tray.b, 182);
}

TEST_F(PumpkinBakePlay, FromTheSteamedPiecesToTheHandBackWithOneHeldPour) {
    bakeroad::BakeRoad road;
    host::game().enterScene("pumpkinmake");
    ASSERT_TRUE(road.make(true)) << road.failure;
    const auto* entry = host::game().lastEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "pumpkinoven");
    EXPECT_TRUE(entry->params.empty());
    EXPECT_EQ(entry->transition, "");
    ASSERT_TRUE(road.feed()) << road.failure;
    // Asked for again because feed() has added an entry since the first look.
    entry = host::game().lastEntry();
    EXPECT_EQ(entry->name, "select");
    EXPECT_EQ(entry->params, (dv::Params{.id = 8}));
    EXPECT_EQ(entry->transition, "fade");
    // Counted after both scenes, so a second reset anywhere on the way fails here too.
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
}

// Takes the other branch of make(): the bowl has to come home and be free again before each
// further drag, which the held pour does not exercise.
TEST_F(PumpkinBakePlay, FourDragsPourTheFourCups) {
    bakeroad::BakeRoad road;
    host::game().enterScene("pumpkinmake");
    ASSERT_TRUE(road.make(false)) << road.failure;
    EXPECT_EQ(host::game().lastEntry()->name, "pumpkinoven");
}

}  // namespace
