// Two simulated minutes of random touches in the skirt scene for each of its tables (the
// shared monkey test runs each from several seeds).
#include "tests/kit/Monkey.h"

namespace {
[[maybe_unused]] const bool kRegistered = kit::registerMonkeyScene("manualskirt", {}, 120) &&
                                          kit::registerMonkeyScene("manualskirt", {.stage = 2}, 120) &&
                                          kit::registerMonkeyScene("manualskirt", {.stage = 3}, 120);
}  // namespace
