#pragma once
#include <string>

namespace dv::PH {
// Joins two path pieces with exactly one '/' between them. A leading '/' of `b` does not
// make it absolute: combine("/data", "/res/img/") is "/data/res/img/".
[[nodiscard]] std::string combine(const std::string& a, const std::string& b);
}  // namespace dv::PH
