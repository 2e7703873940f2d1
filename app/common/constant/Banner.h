#pragma once
// The banner test, asked before an animation that the advert banner would cover.

namespace common {

// Whether the advert banner may stay shown: on an iPad always, on an Android device when the
// host's Y_FACTOR exceeds 1.185 by more than 0.00000001, on an iPhone and any other platform
// never. When it may not, the banner is hidden here (removeAd of NV). Returns true
// when the banner stays shown; the caller shows it again (addAd) after the animation only
// when the answer was false.
bool isLoadAd();

}  // namespace common
