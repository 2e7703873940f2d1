/*
 * Holds the one Globals object, built at the first call.
 */
#include "host/Globals.h"

namespace host {

Globals& globals() {
    static Globals g;
    return g;
}

}  // namespace host
