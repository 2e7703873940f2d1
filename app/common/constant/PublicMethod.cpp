// The helper table's side table of fields per node.
#include "app/common/constant/PublicMethod.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/common/constant/PublicMethodParts.h"
#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/render/ShaderProgram.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/IO.h"
#include "framework/R.h"
#include "framework/Random.h"
#include "framework/SO.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace common {

using eng::Vec2;
using namespace pmethod;

// ---- side table ------------------------------------------------------------------------------------

GuideState& PublicMethod::of(NodeArg node) {
    eng::Node* n = node.get();
    if (!n) {
        // Cleared at each call, so values written for one null node do not show up for the next.
        scratch_ = GuideState{};
        return scratch_;
    }
    auto it = fields_.find(n);
    if (it != fields_.end()) {
        if (it->second.node.lock().get() == n) return it->second.state;
        // A node freed earlier lived at this address: this one starts afresh.
        it->second = Entry{n->weak(), GuideState{}};
        return it->second.state;
    }
    // The sweep comes before the insertion, since a new entry whose weak handle is not yet set
    // would count as expired. References to other live entries survive both steps.
    if (fields_.size() >= sweepAt_) sweep();
    auto& e = fields_[n];
    e.node = n->weak();
    return e.state;
}

// Unlike of, this adds no entry and does not reset a stale one.
const GuideState* PublicMethod::find(NodeArg node) const {
    auto it = fields_.find(node.get());
    if (it == fields_.end() || !node.get() || it->second.node.lock().get() != node.get()) return nullptr;
    return &it->second.state;
}

void PublicMethod::sweep() {
    std::erase_if(fields_, [](const auto& kv) { return kv.second.node.expired(); });
    // The threshold doubles with the survivors, which keeps sweeps rare: 100 live entries put the
    // next one at 200, 20 leave it at 64.
    sweepAt_ = std::max<size_t>(64, fields_.size() * 2);
}

Vec2 PublicMethod::worldPointOf(const eng::Node* n) {
    eng::Size s = n->getContentSize();
    Vec2 a = n->getAnchorPoint();
    // The anchor is a fraction of the size: (0.5, 0.5) on a 200 x 100 node gives the local point
    // (100, 50).
    return n->convertToWorldSpace({a.x * s.width, a.y * s.height});
}

}  // namespace common
