/*
 * Makes the potato's node from its picture and names it Cutpotato.
 */
#include "app/warmsoupmake/node/Cutpotato.h"

namespace warmsoupmake {

Cutpotato::Cutpotato(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Cutpotato");
}

}  // namespace warmsoupmake
