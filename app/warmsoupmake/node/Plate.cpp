#include "app/warmsoupmake/node/Plate.h"

namespace warmsoupmake {

Plate::Plate(const Params& params) : _main(params.main), _id(params.id) { setClassName("Plate"); }

}  // namespace warmsoupmake
