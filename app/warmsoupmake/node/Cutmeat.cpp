/*
 * Makes the meat's node from its picture and names it Cutmeat.
 */
#include "app/warmsoupmake/node/Cutmeat.h"

namespace warmsoupmake {

Cutmeat::Cutmeat(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Cutmeat");
}

}  // namespace warmsoupmake
