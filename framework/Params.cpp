/*
 * Formats the set fields as one line, in fixed order: id 3 with isSpread false gives "{id = 3,
 * isSpread = false}".
 */
#include "framework/Params.h"

namespace dv {

std::string Params::str() const {
    std::string out;
    auto add = [&out](const char* key, const std::string& value) {
        // Empty text means this is the first entry, so it opens the brace; later ones add a comma.
        out += out.empty() ? "{" : ", ";
        out += std::string(key) + " = " + value;
    };
    auto num = [&](const char* key, const std::optional<int>& v) {
        if (v) add(key, std::to_string(*v));
    };
    auto flag = [&](const char* key, const std::optional<bool>& v) {
        if (v) add(key, *v ? "true" : "false");
    };
    num("id", id);
    num("stage", stage);
    num("quickType", quickType);
    num("quickIndex", quickIndex);
    flag("isSpread", isSpread);
    flag("isSoupFinish", isSoupFinish);
    flag("isEatSoup", isEatSoup);
    return out.empty() ? "{}" : out + "}";
}

}  // namespace dv
