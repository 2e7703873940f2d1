#pragma once
#include <memory>

#include "engine/Node.h"

namespace eng {

// The root of a tree the director runs. Its content is one design screen.
class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
    // The hardware back key (Esc in the window).
    virtual void onBackKey() {}
};

// A full-screen node placed by its lower-left corner that scales and turns about its centre.
class Layer : public Node {
public:
    Layer();
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
};

}  // namespace eng
