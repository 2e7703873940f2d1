#include "engine/Json.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace eng {

namespace {
struct Refused {
    JsonProblem problem;
    std::string why;
};
}  // namespace

JsonRead parseJson(std::string_view text, bool uniqueKeys) {
    JsonRead out;
    std::vector<std::set<std::string>> keys;  // the keys seen in each open object
    auto check = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if ((event == E::object_start || event == E::array_start) && depth >= kJsonMaxDepth)
            throw Refused{JsonProblem::TooDeep, "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels"};
        if (!uniqueKeys) return true;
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
    } catch (const nlohmann::json::parse_error& e) {
        out = {nullptr, JsonProblem::Syntax, "not valid JSON (at byte " + std::to_string(e.byte) + ")"};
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
