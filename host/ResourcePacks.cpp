/*
 * Keeps a process-wide list of pack paths in the order they were mounted; mounting the same file
 * twice lists it twice.
 */
#include "host/ResourcePacks.h"

#include <filesystem>

#include "engine/Log.h"

namespace host {

namespace {
std::vector<std::string>& packs() {
    static std::vector<std::string> p;
    return p;
}
}  // namespace

bool mountPack(const std::string& root, const std::string& path) {
    namespace fs = std::filesystem;
    fs::path full = fs::path(path).is_absolute() ? fs::path(path) : fs::path(root) / path;
    // With an error code the check doesn't throw; a path that can't be examined counts as not
    // found.
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        eng::logLine("resource pack not found: " + path);
        return false;
    }
    packs().push_back(full.string());
    return true;
}

const std::vector<std::string>& mountedPacks() { return packs(); }
void clearPacks() { packs().clear(); }

}  // namespace host
