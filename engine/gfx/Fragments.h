#pragma once
// Asset tables split by activity: `dir/base.json`, then every `dir/base.d/*.json` in name order.
#include <string>
#include <vector>

namespace eng {

// The files that exist, main file first; fragments sorted by file name.
[[nodiscard]] std::vector<std::string> jsonFragments(const std::string& dir, const std::string& base);

}  // namespace eng
