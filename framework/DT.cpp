/*
 * Forwards to the engine director's clock and keeps no time itself.
 */
#include "framework/DT.h"

#include "engine/Director.h"

namespace dv::DT {
double getTimestamp() { return eng::Director::get().time(); }
}  // namespace dv::DT
