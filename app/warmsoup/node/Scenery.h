#pragma once
// The window view of the soup-serving room: the shared one, under this activity's name.
#include "app/common/node/Scenery.h"

namespace warmsoup {
using Scenery = common::Scenery;
}  // namespace warmsoup
