#pragma once
// A fireworks show of nine rockets over a parent node: each rocket climbs from below the
// screen on its own path, bursts in its own colour into a frame animation with sparks and a
// glow, and takes itself away. A second load while a show runs starts a second show; each
// rocket bursts on the parent it was launched on.
//
//   common::Firework::load(layer);
#include "engine/Node.h"

namespace common {

class Firework {
public:
    // Keeps the parent and launches rockets 1 to 9 at once.
    static void load(eng::Node* parent);
    // The latest show's parent and the number of the rocket being launched (1 to 9).
    static inline eng::Node::Weak parent;
    static inline int index = 0;

private:
    static void launch(eng::Node* parent, int k);
    static void burst(eng::Node* rocket, int colour);
};

}  // namespace common
