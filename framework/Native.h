#pragma once
// Stand-ins for the native bridge and the hot-update state. There is no advert network or
// updater here: each call is recorded (and logged) so the host and the tests can see it.
#include <string>
#include <vector>

namespace dv {

namespace NV {
// Shows the advert banner.
void addAd();
// Hides the advert banner.
void removeAd();
// What the last call asked for (false before any call).
[[nodiscard]] bool isAdShown();
// "addAd" / "removeAd", in call order.
[[nodiscard]] const std::vector<std::string>& calls();
// Forgets the calls and hides the banner.
void clear();
}  // namespace NV

namespace hotUpdate {
void reset();
// How many times reset ran since the last clearCount.
[[nodiscard]] int resetCount();
void clearCount();
}  // namespace hotUpdate

}  // namespace dv
