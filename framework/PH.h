#pragma once
// Path helpers.
#include <string>

namespace dv::PH {

// Joins two path parts with exactly one slash between them ("a/" + "/b" is "a/b").
[[nodiscard]] std::string combine(const std::string& a, const std::string& b);

}  // namespace dv::PH
