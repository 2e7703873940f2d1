#pragma once
// The endless sway of a picture hanging from its top (oven gloves and spoons on a hook): the
// anchor moves to the top centre, then +3, -6, +3 degrees over t, 2t, t with t drawn once
// from 1.0, 1.1 .. 1.5 s.
#include "engine/Node.h"

namespace common {

void brethNode(eng::Node* node);

}  // namespace common
