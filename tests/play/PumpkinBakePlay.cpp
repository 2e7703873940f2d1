// The batter scene and the oven scene played through as a child plays them, entered at
// "pumpkinmake" as "pumpkincook" hands over (no parameters, no transition).
#include <gtest/gtest.h>

#include "framework/Native.h"
#include "host/Game.h"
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
    entry = host::game().lastEntry();
    EXPECT_EQ(entry->name, "select");
    EXPECT_EQ(entry->params, (dv::Params{.id = 8}));
    EXPECT_EQ(entry->transition, "fade");
    EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
}

TEST_F(PumpkinBakePlay, FourDragsPourTheFourCups) {
    bakeroad::BakeRoad road;
    host::game().enterScene("pumpkinmake");
    ASSERT_TRUE(road.make(false)) << road.failure;
    EXPECT_EQ(host::game().lastEntry()->name, "pumpkinoven");
}

}  // namespace
