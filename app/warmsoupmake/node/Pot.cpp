#include "app/warmsoupmake/node/Pot.h"

namespace warmsoupmake {

Pot::Pot(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) { setClassName("Pot"); }

}  // namespace warmsoupmake
