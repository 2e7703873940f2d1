#pragma once
// JSON as the game reads it: bounded nesting, so that no later walk or dump of a value can run
// out of stack, and files that are plainly files.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Deeper than this is refused: no table of the game nests more than a handful of levels.
inline constexpr int kJsonMaxDepth = 64;

enum class JsonProblem { None, Syntax, TooDeep, DuplicateKey, Missing, Folder, Unreadable };

struct JsonRead {
    nlohmann::json value;  // null when refused
    JsonProblem problem = JsonProblem::None;
    std::string error;  // what is wrong, e.g. "nested deeper than 64 levels"; empty when read
    [[nodiscard]] bool ok() const { return problem == JsonProblem::None; }
};

// Parses text. Refused: a syntax error, nesting deeper than kJsonMaxDepth, and, when
// uniqueKeys is set, a key that appears twice in one object.
[[nodiscard]] JsonRead parseJson(std::string_view text, bool uniqueKeys = false);
// Reads and parses a file. Also refused: a missing file, a folder, a file that cannot be read.
[[nodiscard]] JsonRead readJsonFile(const std::string& path);

}  // namespace eng
