#include "app/warmsoupmake/node/Spoon.h"

namespace warmsoupmake {

Spoon::Spoon(const Params& params) : _main(params.main) { setClassName("Spoon"); }

}  // namespace warmsoupmake
