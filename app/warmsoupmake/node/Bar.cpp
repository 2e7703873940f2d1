#include "app/warmsoupmake/node/Bar.h"

namespace warmsoupmake {

Bar::Bar(const Params& params) : Sprite(params.image), _image(params.image) { setClassName("Bar"); }

}  // namespace warmsoupmake
