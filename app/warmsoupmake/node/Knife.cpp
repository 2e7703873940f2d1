/*
 * Keeps the main layer pointer and the start scale it is given.
 */
#include "app/warmsoupmake/node/Knife.h"

namespace warmsoupmake {

Knife::Knife(const Params& params) : _main(params.main), _initScale(params.initScale) { setClassName("Knife"); }

}  // namespace warmsoupmake
