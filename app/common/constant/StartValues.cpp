// The start values of the module's twelve scenes, in one table: the keys of the parameter
// table each scene reads and the values it knows. The command line refuses anything else;
// inside the game a value a scene does not know starts it at its first stage, except where
// the scene gives other values a meaning (the soup making, the batter and the hot spring
// build their scene and start no stage).
#include "framework/StartValues.h"

namespace common {
namespace {

[[maybe_unused]] const bool kDeclared = [] {
    const dv::SceneStartValues rows[] = {
        {"snowman", {{"quickType", {1, 2, 3, 4, 5}}}},
        {"warmsoup", {{"isSoupFinish", {}}, {"isEatSoup", {}}}},
        {"warmsoupmake", {{"quickIndex", {1, 2, 3, 4, 5, 6, 7}, true}}},
        {"pumpkinhandle", {}},
        {"pumpkincook", {}},
        {"pumpkinmake", {{"stage", {1, 2, 3, 4, 5}, true}}},
        {"pumpkinoven", {}},
        {"manualcollect", {}},
        {"manualskirt", {{"stage", {1, 2, 3}}}},
        {"manualheadwear", {}},
        {"farmlandharvest", {{"isSpread", {}}}},
        {"therma", {{"stage", {1, 2, 3}, true}}},
    };
    for (const auto& row : rows) dv::declareStartValues(row);
    return true;
}();

}  // namespace
}  // namespace common
