#pragma once
// The start values each scene takes: the keys of its parameter table and the values each key
// knows, declared by the module in one table (see app/common/constant/StartValues.cpp).
//
// The command line refuses a table that a declared scene does not know (startValuesProblem);
// inside the game a scene is built from knownStartValues: a value the scene does not know is
// one log line and is dropped, so the scene starts at its first stage, unless the scene
// itself says what another value does (`otherValuesMean`). Scenes that declare nothing
// (the host's own) are not checked.
#include <optional>
#include <string>
#include <vector>

#include "framework/Params.h"

namespace dv {

struct StartKey {
    std::string key;          // "stage", "quickType", "quickIndex", "isSpread", ...
    std::vector<int> values;  // the whole numbers it knows; empty for a true-or-false key
    bool otherValuesMean = false;  // the scene gives other whole numbers a meaning of its own
};

struct SceneStartValues {
    std::string scene;
    std::vector<StartKey> keys;  // empty: the scene takes no start values
};

// Declares (or replaces) a scene's row; returns true so it can initialise a static.
bool declareStartValues(SceneStartValues row);
// The scene's row, or null when it declared none.
[[nodiscard]] const SceneStartValues* startValuesOf(const std::string& scene);
// "quickType 1 to 5", "isSpread true or false", "stage 1, 2 or 3"; "no start values".
[[nodiscard]] std::string describeStartValues(const SceneStartValues& row);
// Why the scene does not take the table (a key it does not take, a value it does not know),
// or nothing when it does or declared no row.
[[nodiscard]] std::optional<std::string> startValuesProblem(const std::string& scene, const Params& params);
// The table the scene starts from: values of its keys that it does not know and gives no
// meaning are dropped, each with one log line.
[[nodiscard]] Params knownStartValues(const std::string& scene, const Params& params);

}  // namespace dv
