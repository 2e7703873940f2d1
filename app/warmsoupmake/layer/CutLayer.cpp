#include "app/warmsoupmake/layer/CutLayer.h"

#include <algorithm>

#include "app/warmsoupmake/layer/MainLayer.h"

namespace warmsoupmake {

// The first tick runs before the food exists, so a limit below 2 would complete on nothing.
Cut::Cut(const Params& params) : CutFruitLayer({.layer = params.layer}), _cutCount(std::max(2, params.cutcount)) {
    setClassName("Cut");
}

}  // namespace warmsoupmake
