#pragma once
// The vertex string: a list of points as text, "x,y" per point joined by "|" ("1,2|3.5,-4"),
// the empty text for no points.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A number as the vertex string writes it: the shortest decimal that reads back as the same
// float, in %g style with at most 14 significant digits (an exponent only for very small or
// very large values), no blanks.
[[nodiscard]] std::string formatVertexNumber(float v);

// The vertex string of points[first..] (first counted from 0).
[[nodiscard]] std::string formatVertexString(const std::vector<Vec2>& points, size_t first = 0);

// The points of a vertex string, or nothing when the text is not one (a missing number,
// blanks, extra separators, a value that is not finite).
[[nodiscard]] std::optional<std::vector<Vec2>> parseVertexString(std::string_view text);

}  // namespace eng
