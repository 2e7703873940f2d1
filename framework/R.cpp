/*
 * Forwards to the engine's shared texture cache, keyed by picture name.
 */
#include "framework/R.h"

#include "engine/gfx/TextureCache.h"

namespace dv::R {

void removeSpriteFrameByImageName(const std::string& name) { eng::TextureCache::get().remove(name); }

}  // namespace dv::R
