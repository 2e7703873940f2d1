#pragma once
// The window view of the oven room: the shared one, under this activity's name.
#include "app/common/node/Scenery.h"

namespace pumpkinoven {
using Scenery = common::Scenery;
}  // namespace pumpkinoven
