/*
 * Lists the JSON files that together make up one asset table, in the order a reader should apply
 * them.
 */
#include "engine/gfx/Fragments.h"

#include <algorithm>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

std::vector<std::string> jsonFragments(const std::string& dir, const std::string& base) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path main = fs::path(dir) / (base + ".json");
    if (fs::is_regular_file(main, ec)) out.push_back(main.string());
    std::vector<std::string> parts;
    fs::path sub = fs::path(dir) / (base + ".d");
    if (fs::is_directory(sub, ec)) {
        for (const auto& e : fs::directory_iterator(sub, ec)) {
            if (e.path().extension() == ".json" && fs::is_regular_file(e.path(), ec)) parts.push_back(e.path().string());
        }
    }
    // Directory iteration has no defined order, so without the sort two machines could apply the
    // same fragments differently: "a.json" must precede "b.json".
    std::sort(parts.begin(), parts.end());
    out.insert(out.end(), parts.begin(), parts.end());
    return out;
}

}  // namespace eng
