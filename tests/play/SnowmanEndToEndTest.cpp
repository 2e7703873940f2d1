// The whole snowman from "select" back to "select": every gesture as a child makes it, the
// photo of the dressed snowman, and a second play that writes the photo anew.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/snowman/layer/EndingStage.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"
#include "framework/Native.h"
#include "tests/kit/Kit.h"
#include "tests/play/SnowmanDriver.h"

namespace {

class SnowmanEndToEnd : public kit::Fixture {};

TEST_F(SnowmanEndToEnd, PlaysFromSelectToTheHandBack) {
    snowplay::Driver play;
    ASSERT_TRUE(play.play()) << play.failure;
}

}  // namespace
