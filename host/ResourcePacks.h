#pragma once
// The code archives of the entry. We ship no script chunks, so mounting an archive only
// registers the file as a read-only pack when it exists; nothing is read from it.
#include <string>
#include <vector>

namespace host {

// Registers `path` (relative to `root` unless absolute) when the file exists; a missing one
// is one log line. Returns whether it was mounted.
bool mountPack(const std::string& root, const std::string& path);
[[nodiscard]] const std::vector<std::string>& mountedPacks();
void clearPacks();

}  // namespace host
