#include "app/warmsoupmake/node/Stove.h"

namespace warmsoupmake {

Stove::Stove(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) { setClassName("Stove"); }

}  // namespace warmsoupmake
