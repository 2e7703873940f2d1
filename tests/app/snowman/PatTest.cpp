// Patting: the shovel pats only when dragged within 100 of the blinking frame, twice, and the
// second pat waits until the drift has shown the first.
#include <gtest/gtest.h>

#include <string>

#include "app/snowman/node/Shovel.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/Snowdrift.h"
#include "tests/app/snowman/SnowmanFixture.h"

namespace snowman::test {
namespace {

using eng::Vec2;

class Pat : public SnowmanFixture {
protected:
    void readyShovel() {
        enter({.quickType = 2});
        ASSERT_TRUE(advanceUntil(
            [&] {
                auto* s = shovel();
                return s && !s->_lock;
            },
            5));
    }
    [[nodiscard]] static Shovel* shovel() { return main()->_shovel.lock().get(); }
    [[nodiscard]] static dv::Sprite* frame() { return main()->_dottedline.lock().get(); }

    // Drags the shovel so that its place as computed from the finger is `place`; the
    // finger stays down.
    void grabAndMoveTo(Vec2 place) {
        holdTool(shovel());
        moveToolTo(place);
    }
};

struct ReachCase {
    float distance;
    bool pats;
};

TEST_F(Pat, OnlyWithin100OfTheFrame) {
    const ReachCase cases[] = {{0, true}, {60, true}, {99.5f, true}, {100.5f, false}, {160, false}};
    const Vec2 directions[] = {{0.6f, 0.8f}, {-1, 0}, {0, -1}};
    for (const ReachCase& c : cases) {
        for (Vec2 dir : directions) {
            SCOPED_TRACE("distance " + std::to_string(c.distance) + " along (" + std::to_string(dir.x) + ", " +
                         std::to_string(dir.y) + ")");
            readyShovel();
            const Vec2 target = main()->_posDottedline + dir * c.distance;
            grabAndMoveTo(target);
            EXPECT_EQ(shovel()->_lock, c.pats);
            EXPECT_EQ(frame()->isVisible(), !c.pats);
            release();
            advance(1.2f);
            // The drift shows the first pat only after a pat.
            EXPECT_EQ(main()->_midSnow->getFile() == "snowman/frameaction7/frame_2.png", c.pats);
            EXPECT_EQ(shovel()->_index, c.pats ? 2 : 1);
            eng::Director::reset();
        }
    }
}

TEST_F(Pat, TheSecondPatWaitsForTheDriftThenTheShovelLeavesForTheGloves) {
    readyShovel();
    const Vec2 first = main()->_posDottedline;
    grabAndMoveTo(first);
    release();
    ASSERT_TRUE(shovel()->_lock);
    // Before the drift has shown pat 1 (1.04 s) the shovel refuses a touch.
    advance(0.9f);
    const Vec2 second = first - Vec2{0, 70};
    grabAndMoveTo(second);
    release();
    EXPECT_EQ(shovel()->_index, 1);
    EXPECT_TRUE(shovel()->_lock);
    advance(0.3f);
    EXPECT_FALSE(shovel()->_lock);
    EXPECT_EQ(shovel()->_index, 2);
    EXPECT_EQ(main()->_posDottedline, second);
    EXPECT_EQ(frame()->p(), second);
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_FLOAT_EQ(shovel()->scale(), 1.0f);

    grabAndMoveTo(second);
    EXPECT_TRUE(shovel()->_lock);
    release();
    // Pat 2: the frame goes, the shovel leaves at its held scale and the gloves begin.
    ASSERT_TRUE(advanceUntil([&] { return !eng::alive(main()->_dottedline.lock()); }, 2));
    EXPECT_FLOAT_EQ(shovel()->scale(), 1.1f);
    ASSERT_TRUE(advanceUntil([&] { return main()->_sidePobo != nullptr; }, 1));
    EXPECT_FALSE(eng::alive(main()->_shovel.lock()));
    advance(1.5f);
    EXPECT_EQ(main()->_midSnow->getFile(), "snowman/frameaction7/frame_4.png");
    EXPECT_EQ(findAll("Glovewindows").size(), 1u);
}

}  // namespace
}  // namespace snowman::test
