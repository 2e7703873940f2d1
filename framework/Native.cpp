/*
 * Records bridge calls in one state object shared by both namespaces, and logs them.
 */
#include "framework/Native.h"

#include "engine/Log.h"

namespace dv {

namespace {
struct BridgeState {
    bool adShown = false;
    std::vector<std::string> calls;
    int hotUpdateResets = 0;
};
// Built on first use, so callers need no set-up order.
BridgeState& state() {
    static BridgeState s;
    return s;
}
}  // namespace

void NV::addAd() {
    state().adShown = true;
    state().calls.emplace_back("addAd");
    eng::logLine("NV: addAd");
}

void NV::removeAd() {
    state().adShown = false;
    state().calls.emplace_back("removeAd");
    eng::logLine("NV: removeAd");
}

bool NV::isAdShown() { return state().adShown; }
const std::vector<std::string>& NV::calls() { return state().calls; }

// The reset count survives this; only clearCount zeroes it. A reference obtained from calls() sees
// its list emptied.
void NV::clear() {
    state().adShown = false;
    state().calls.clear();
}

void hotUpdate::reset() {
    ++state().hotUpdateResets;
    eng::logLine("hotUpdate: reset");
}

int hotUpdate::resetCount() { return state().hotUpdateResets; }
void hotUpdate::clearCount() { state().hotUpdateResets = 0; }

}  // namespace dv
