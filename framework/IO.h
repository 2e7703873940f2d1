#pragma once
// File queries.
#include <string>

namespace dv::IO {

// Whether a file or folder exists: an absolute path as it is, a relative one under the asset
// search paths.
[[nodiscard]] bool exists(const std::string& path);

}  // namespace dv::IO
