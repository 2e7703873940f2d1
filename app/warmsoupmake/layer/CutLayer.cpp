/*
 * Passes the main layer to the shared cutting base and keeps the cut count.
 */
#include "app/warmsoupmake/layer/CutLayer.h"

#include "app/warmsoupmake/layer/MainLayer.h"

namespace warmsoupmake {

Cut::Cut(const Params& params) : CutFruitLayer({.layer = params.layer}), _cutCount(params.cutcount) {
    setClassName("Cut");
}

}  // namespace warmsoupmake
