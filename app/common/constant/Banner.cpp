#include "app/common/constant/Banner.h"

#include "framework/Native.h"
#include "host/Settings.h"

namespace common {

bool isLoadAd() {
    const auto& g = host::settings();
    // Tall screens leave room for the banner above the play area.
    const bool tall = static_cast<double>(g.Y_FACTOR) - 1.185 > 0.00000001;
    // Only an Android device is judged by its screen; other platforms keep the banner only
    // on an iPad.
    bool keep = false;
    if (g.PLATFORM == "android") keep = tall;
    if (g.PLATFORM == "iphone") keep = false;
    if (g.PLATFORM == "ipad") keep = true;
    if (!keep) dv::NV::removeAd();
    return keep;
}

}  // namespace common
