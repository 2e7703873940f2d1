#pragma once
// The picture cache seen from game code.
#include <string>

namespace dv::R {

// Drops the cached picture so the next load reads the file again (a photo just rewritten).
void removeSpriteFrameByImageName(const std::string& name);

}  // namespace dv::R
