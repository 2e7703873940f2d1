#include "framework/IO.h"

#include <filesystem>

#include "engine/gfx/TextureCache.h"

namespace dv::IO {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (fs::path(path).is_absolute()) return fs::exists(path, ec);
    for (const auto& dir : eng::TextureCache::get().searchPaths())
        if (fs::exists(fs::path(dir) / path, ec)) return true;
    // A picture the manifest stands in for ships with the game like any other.
    return eng::TextureCache::get().entry(path) != nullptr;
}

}  // namespace dv::IO
