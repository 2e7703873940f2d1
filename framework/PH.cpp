/*
 * Joins path parts by trimming slashes at the seam; an empty part returns the other unchanged.
 */
#include "framework/PH.h"

namespace dv::PH {

std::string combine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    std::string left = a;
    while (left.size() > 1 && left.back() == '/') left.pop_back();
    size_t i = 0;
    while (i < b.size() && b[i] == '/') ++i;
    // A left part of "/" already ends in the separator: "/" and "b" give "/b".
    return left + (left == "/" ? "" : "/") + b.substr(i);
}

}  // namespace dv::PH
