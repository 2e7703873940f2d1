// Two simulated minutes of random touches in each warm soup scene, from its ordinary entry and
// from its other starts (the shared monkey test runs each from several seeds).
#include "tests/kit/Monkey.h"

namespace {

constexpr float kTwoMinutes = 120;

[[maybe_unused]] const bool kRegistered =
    kit::registerMonkeyScene("warmsoup", {}, kTwoMinutes) &&
    kit::registerMonkeyScene("warmsoup", {.isSoupFinish = true}, kTwoMinutes) &&
    kit::registerMonkeyScene("warmsoup", {.isSoupFinish = true, .isEatSoup = true}, kTwoMinutes) &&
    kit::registerMonkeyScene("warmsoupmake", {}, kTwoMinutes) &&
    kit::registerMonkeyScene("warmsoupmake", {.quickIndex = 4}, kTwoMinutes) &&
    kit::registerMonkeyScene("warmsoupmake", {.quickIndex = 7}, kTwoMinutes);

}  // namespace
