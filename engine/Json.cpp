#include "engine/Json.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace eng {

namespace {
struct Refused {
    JsonProblem problem;
    std::string why;
};
}  // namespace

namespace {
// Whether containers nest deeper than the limit. Iterative: the value may be nested far
// deeper than the stack could follow (the parser and the destructor are iterative too).
bool tooDeep(const nlohmann::json& root) {
    std::vector<std::pair<const nlohmann::json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        auto [v, level] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        if (level > kJsonMaxDepth) return true;
        for (const auto& child : *v)
            if (child.is_structured()) open.emplace_back(&child, level + 1);
    }
    return false;
}
// A syntax error says where; a number too large for a double (1e400) is refused the same way.
std::string notValid(const nlohmann::json::exception& e) {
    if (const auto* p = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return "not valid JSON (at byte " + std::to_string(p->byte) + ")";
    return "not valid JSON (a number out of range)";
}
}  // namespace

JsonRead parseJson(std::string_view text, bool uniqueKeys) {
    if (!uniqueKeys) {
        // The plain parse and a walk: a parse that calls back on every value costs nearly
        // three times as much on the manifest.
        JsonRead out;
        try {
            out.value = nlohmann::json::parse(text.begin(), text.end());
        } catch (const nlohmann::json::exception& e) {
            return {nullptr, JsonProblem::Syntax, notValid(e)};
        }
        if (tooDeep(out.value))
            return {nullptr, JsonProblem::TooDeep, "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels"};
        return out;
    }
    JsonRead out;
    std::vector<std::set<std::string>> keys;  // the keys seen in each open object
    auto check = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if ((event == E::object_start || event == E::array_start) && depth >= kJsonMaxDepth)
            throw Refused{JsonProblem::TooDeep, "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels"};
        if (event == E::object_start) keys.emplace_back();
        else if (event == E::object_end && !keys.empty()) keys.pop_back();
        else if (event == E::key && !keys.empty() && parsed.is_string()) {
            const auto& k = parsed.get_ref<const std::string&>();
            if (!keys.back().insert(k).second) throw Refused{JsonProblem::DuplicateKey, "the key \"" + k + "\" appears twice"};
        }
        return true;
    };
    try {
        out.value = nlohmann::json::parse(text.begin(), text.end(), check, true);
    } catch (const Refused& r) {
        out = {nullptr, r.problem, r.why};
    } catch (const nlohmann::json::exception& e) {
        out = {nullptr, JsonProblem::Syntax, notValid(e)};
    }
    return out;
}

JsonRead readJsonFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return {nullptr, JsonProblem::Folder, "is a folder, not a file"};
    if (!fs::exists(path, ec)) return {nullptr, JsonProblem::Missing, "is missing"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, JsonProblem::Unreadable, "cannot be read"};
    // Copied through the stream buffer: a read error ends the copy instead of throwing.
    std::ostringstream text;
    text << in.rdbuf();
    return parseJson(text.str());
}

}  // namespace eng
