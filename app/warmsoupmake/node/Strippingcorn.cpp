#include "app/warmsoupmake/node/Strippingcorn.h"

namespace warmsoupmake {

Strippingcorn::Strippingcorn(const Params& params) : _main(params.main), _isshow(params.isshow) { setClassName("Strippingcorn"); }

}  // namespace warmsoupmake
