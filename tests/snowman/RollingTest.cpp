/*
 * Calls the stages of a snowman world in order and makes no assertion of its own.
 */
#include <gtest/gtest.h>

#include "tests/kit/Kit.h"
#include "tests/snowman/StageWorld.h"

namespace {

class Rolling : public kit::Fixture {};

TEST_F(Rolling, Builds) {
    auto world = snowtest::makeWorld();
    step();
    world->makeSnowball();
    world->putSnowBall(1);
    world->createUI();
    world->loadEnding();
    advance(7);
}

}  // namespace
