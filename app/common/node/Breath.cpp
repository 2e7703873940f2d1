/*
 * Starts an endless sway on a live node; the three turns add up to zero, so the picture does not
 * creep round over the cycles.
 */
#include "app/common/node/Breath.h"

#include "app/common/constant/PublicMethod.h"
#include "framework/A.h"
#include "framework/Random.h"

namespace common {

void brethNode(eng::Node* node) {
    if (!eng::alive(node)) return;
    PMethod.changeAnchorP(node, {0.5f, 1});
    const float t = static_cast<float>(dv::N::random(10, 15)) / 10;
    dv::A::cycle({dv::A::rotateBy(t, 3), dv::A::rotateBy(2 * t, -6), dv::A::rotateBy(t, 3)}).at(node);
}

}  // namespace common
