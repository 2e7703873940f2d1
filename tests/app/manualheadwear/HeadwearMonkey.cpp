// Two simulated minutes of random touches in the headband scene (the shared monkey test runs
// it from several seeds).
#include "tests/kit/Monkey.h"

namespace {
[[maybe_unused]] const bool kRegistered = kit::registerMonkeyScene("manualheadwear", {}, 120);
}  // namespace
