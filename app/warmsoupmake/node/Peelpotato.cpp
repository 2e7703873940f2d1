/*
 * Keeps the main layer pointer and names the node's class.
 */
#include "app/warmsoupmake/node/Peelpotato.h"

namespace warmsoupmake {

Peelpotato::Peelpotato(const Params& params) : _main(params.main) { setClassName("Peelpotato"); }

}  // namespace warmsoupmake
