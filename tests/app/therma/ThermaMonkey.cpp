// Two simulated minutes of random touches in "therma" from each start stage (the shared
// monkey test runs each from several seeds).
#include "tests/kit/Monkey.h"

namespace {

constexpr float kTwoMinutes = 120;

[[maybe_unused]] const bool kRegistered = kit::registerMonkeyScene("therma", {}, kTwoMinutes) &&
                                          kit::registerMonkeyScene("therma", {.stage = 2}, kTwoMinutes) &&
                                          kit::registerMonkeyScene("therma", {.stage = 3}, kTwoMinutes);

}  // namespace
