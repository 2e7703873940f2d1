// The pumpkin dish end to end, as a child plays it: from "select" through "pumpkinhandle",
// "pumpkincook", "pumpkinmake" and "pumpkinoven" back to "select" with {id = 8}.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/layer/PhysicsLayer.h"
#include "framework/Native.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"
#include "tests/play/PumpkinBakeRoad.h"
#include "tests/play/PumpkinRoad.h"

namespace {

class PumpkinEndToEnd : public kit::Fixture {
protected:
    // Every hand-over inside the chain: by name, without parameters or a transition; then the
    // hand-back to "select" with the activity's id, a 0.5 s white fade after the reset.
    void expectTheChain() {
        const auto& e = host::game().entries();
        std::vector<std::string> names;
        for (const auto& entry : e) names.push_back(entry.name);
        ASSERT_EQ(names, (std::vector<std::string>{"pumpkinhandle", "pumpkincook", "pumpkinmake", "pumpkinoven", "select"}));
        for (size_t i = 1; i <= 3; ++i) {
            SCOPED_TRACE(e[i].name);
            EXPECT_TRUE(e[i].params.empty());
            EXPECT_EQ(e[i].transition, "");
            EXPECT_FALSE(e[i].seconds.has_value());
        }
        const auto& back = e.back();
        EXPECT_EQ(back.params, (dv::Params{.id = 8}));
        EXPECT_EQ(back.transition, "fade");
        ASSERT_TRUE(back.seconds.has_value());
        EXPECT_FLOAT_EQ(*back.seconds, 0.5f);
        ASSERT_TRUE(back.colour.has_value());
        EXPECT_EQ(back.colour->r, 255);
        EXPECT_EQ(back.colour->g, 255);
        EXPECT_EQ(back.colour->b, 255);
        EXPECT_EQ(dv::hotUpdate::resetCount(), 1);
        EXPECT_TRUE(errors().empty());
    }
};

TEST_F(PumpkinEndToEnd, FromSelectThroughTheFourScenesBackToSelect) {
    pumpkinroad::Road first;
    ASSERT_TRUE(first.enterFromSelect()) << first.failure;
    ASSERT_TRUE(first.handle()) << first.failure;
    ASSERT_TRUE(first.cook()) << first.failure;
    bakeroad::BakeRoad bake;
    ASSERT_TRUE(bake.make(true)) << bake.failure;  // one held pour
    ASSERT_TRUE(bake.feed()) << bake.failure;
    expectTheChain();
    EXPECT_EQ(bakeroad::BakeRoad::running(), "select");
}

TEST_F(PumpkinEndToEnd, ASecondRunPutsTheFireOutOnceAndPoursInFourDrags) {
    pumpkinroad::Road first;
    ASSERT_TRUE(first.enterFromSelect()) << first.failure;
    ASSERT_TRUE(first.handle()) << first.failure;
    ASSERT_TRUE(first.cook({.relight = true})) << first.failure;
    EXPECT_TRUE(first.putOut);
    bakeroad::BakeRoad bake;
    ASSERT_TRUE(bake.make(false)) << bake.failure;  // four drags
    ASSERT_TRUE(bake.feed()) << bake.failure;
    expectTheChain();
}

}  // namespace
