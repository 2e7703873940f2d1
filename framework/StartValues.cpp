/*
 * Keeps one table of scene rows, filled by declareStartValues, and measures parameter tables
 * against it in two ways. startValuesProblem only reports: it returns the first mismatch as text.
 * knownStartValues repairs: it returns a copy with unknown whole numbers cleared. Both go through
 * kIntKeys, whose member pointers tie a key's name to its Params field, and both let a scene
 * without a row pass unchecked.
 */
#include "framework/StartValues.h"

#include <algorithm>
#include <map>

#include "engine/Log.h"

namespace dv {

namespace {

// A static inside the function is built on first use, so declareStartValues can run from static
// initialisers in other source files, whatever order these run in.
std::map<std::string, SceneStartValues>& table() {
    static std::map<std::string, SceneStartValues> t;
    return t;
}

struct IntKey {
    const char* name;
    std::optional<int> Params::*field;
};
struct BoolKey {
    const char* name;
    std::optional<bool> Params::*field;
};
// A Params field missing from these two lists is neither checked nor dropped, so a new field needs
// an entry here.
constexpr IntKey kIntKeys[] = {
    {"id", &Params::id},
    {"stage", &Params::stage},
    {"quickType", &Params::quickType},
    {"quickIndex", &Params::quickIndex},
};
constexpr BoolKey kBoolKeys[] = {
    {"isSpread", &Params::isSpread},
    {"isSoupFinish", &Params::isSoupFinish},
    {"isEatSoup", &Params::isEatSoup},
};

// "1 to 5" for a run of whole numbers, else "1, 2 or 3".
std::string describeValues(const std::vector<int>& v) {
    if (v.empty()) return "true or false";
    // Only four or more values shorten to a range: {1, 2, 3} gives "1, 2 or 3", and a gap as in
    // {1, 2, 4, 5} gives "1, 2, 4 or 5".
    bool run = v.size() > 3;
    for (size_t i = 1; i < v.size(); ++i) run = run && v[i] == v[i - 1] + 1;
    if (run) return std::to_string(v.front()) + " to " + std::to_string(v.back());
    std::string out;
    for (size_t i = 0; i < v.size(); ++i)
        out += (i == 0 ? "" : i + 1 == v.size() ? " or " : ", ") + std::to_string(v[i]);
    return out;
}

const StartKey* keyOf(const SceneStartValues& row, const std::string& key) {
    for (const auto& k : row.keys)
        if (k.key == key) return &k;
    return nullptr;
}

bool knows(const StartKey& k, int value) { return std::find(k.values.begin(), k.values.end(), value) != k.values.end(); }

}  // namespace

bool declareStartValues(SceneStartValues row) {
    std::string name = row.scene;
    table()[name] = std::move(row);
    return true;
}

const SceneStartValues* startValuesOf(const std::string& scene) {
    auto it = table().find(scene);
    return it == table().end() ? nullptr : &it->second;
}

std::string describeStartValues(const SceneStartValues& row) {
    if (row.keys.empty()) return "no start values";
    std::string out;
    for (size_t i = 0; i < row.keys.size(); ++i)
        out += (i == 0 ? "" : "; ") + row.keys[i].key + " " + describeValues(row.keys[i].values);
    return out;
}

std::optional<std::string> startValuesProblem(const std::string& scene, const Params& params) {
    const SceneStartValues* row = startValuesOf(scene);
    if (!row) return std::nullopt;
    const std::string takes = "; it takes " + describeStartValues(*row);
    // otherValuesMean is not consulted here: a value outside the list is refused even for a key
    // that has it set.
    for (const auto& k : kIntKeys) {
        if (!(params.*k.field)) continue;
        const StartKey* sk = keyOf(*row, k.name);
        if (!sk) return "\"" + scene + "\" does not take " + k.name + takes;
        const int v = *(params.*k.field);
        if (!knows(*sk, v)) return "\"" + scene + "\" does not know " + k.name + " " + std::to_string(v) + takes;
    }
    // Both truth values fit a true-or-false key, so only the key itself is checked.
    for (const auto& k : kBoolKeys)
        if ((params.*k.field) && !keyOf(*row, k.name)) return "\"" + scene + "\" does not take " + k.name + takes;
    return std::nullopt;
}

Params knownStartValues(const std::string& scene, const Params& params) {
    const SceneStartValues* row = startValuesOf(scene);
    if (!row) return params;
    Params out = params;
    for (const auto& k : kIntKeys) {
        const StartKey* sk = keyOf(*row, k.name);
        // A key the scene does not take is left in place; only a value of a key it takes can be
        // dropped. With stage knowing 1 to 3, stage 7 is cleared and stage 2 stays, while
        // otherValuesMean would keep the 7.
        if (!sk || sk->otherValuesMean || !(out.*k.field) || knows(*sk, *(out.*k.field))) continue;
        eng::logLine("scene \"" + scene + "\": unknown " + k.name + " " + std::to_string(*(out.*k.field)) + " (it takes " +
                     describeValues(sk->values) + "); starting at the first stage");
        out.*k.field = std::nullopt;
    }
    return out;
}

}  // namespace dv
