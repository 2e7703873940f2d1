/*
 * Joins path pieces, trimming slashes only where they meet.
 */
#include "framework/Path.h"

namespace dv::PH {

std::string combine(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    size_t end = a.find_last_not_of('/');
    // An all-slash `a` leaves an empty head, so "/" and "img" give "/img".
    std::string head = end == std::string::npos ? std::string() : a.substr(0, end + 1);
    size_t start = b.find_first_not_of('/');
    std::string tail = start == std::string::npos ? std::string() : b.substr(start);
    return head + "/" + tail;
}

}  // namespace dv::PH
