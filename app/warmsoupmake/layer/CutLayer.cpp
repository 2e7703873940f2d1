#include "app/warmsoupmake/layer/CutLayer.h"

#include <algorithm>

namespace warmsoupmake {

// The first tick runs before the food exists, so a limit below 2 would complete on nothing.
Cut::Cut(const CutParams& p) : CutFruitLayer({.layer = p.layer}), _cutCount(std::max(2, p.cutcount.value_or(5))) {
    setClassName("Cut");
}

}  // namespace warmsoupmake
