/*
 * Writes points as vertex-string text and reads them back. formatVertexString puts separators
 * between numbers from formatVertexNumber; parseVertexString splits at the same separators and
 * gives each piece to parseNumber, so one bad piece rejects the whole text.
 */
#include "engine/physics/VertexString.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string formatVertexNumber(float v) {
    char shortest[32];
    // One byte is held back for the terminator that strtod needs.
    auto res = std::to_chars(shortest, shortest + sizeof shortest - 1, v);
    *res.ptr = '\0';
    // Reading the shortest form as a double keeps its digits, so %g adds no float noise.
    double d = std::strtod(shortest, nullptr);
    char out[40];
    // For 0.1f the text is "0.1" and prints as 0.1; the float widened directly would print
    // 0.10000000149012.
    std::snprintf(out, sizeof out, "%.14g", d);
    return out;
}

std::string formatVertexString(const std::vector<Vec2>& points, size_t first) {
    std::string s;
    for (size_t i = first; i < points.size(); ++i) {
        if (!s.empty()) s += '|';
        s += formatVertexNumber(points[i].x);
        s += ',';
        s += formatVertexNumber(points[i].y);
    }
    return s;
}

namespace {
// The whole piece must be consumed, so "2 " or "2,3" fails; isfinite turns away "inf" and "nan",
// which from_chars accepts.
bool parseNumber(std::string_view t, float& out) {
    if (t.empty()) return false;
    auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    return res.ec == std::errc() && res.ptr == t.data() + t.size() && std::isfinite(out);
}
}  // namespace

std::optional<std::vector<Vec2>> parseVertexString(std::string_view text) {
    std::vector<Vec2> points;
    if (text.empty()) return points;
    size_t pos = 0;
    while (true) {
        size_t bar = text.find('|', pos);
        std::string_view item = text.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos);
        size_t comma = item.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        Vec2 p;
        if (!parseNumber(item.substr(0, comma), p.x) || !parseNumber(item.substr(comma + 1), p.y)) return std::nullopt;
        points.push_back(p);
        if (bar == std::string_view::npos) break;
        // After a trailing bar the next item is empty, has no comma and fails.
        pos = bar + 1;
    }
    return points;
}

}  // namespace eng
