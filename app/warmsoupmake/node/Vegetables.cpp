#include "app/warmsoupmake/node/Vegetables.h"

namespace warmsoupmake {

Vegetables::Vegetables(const Params& params) : _main(params.main) { setClassName("Vegetables"); }

}  // namespace warmsoupmake
