#pragma once
// The stirring spoon, as the main layer uses it: made with {main}, it comes in with `enter`
// and then calls the main layer's loadBar. The stirring is not built here yet.

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Spoon : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
    };
    explicit Spoon(const Params& params);

    void enter() {}

    Main* _main;  // the main layer outlives the spoon
    bool _lock = true;
};

}  // namespace warmsoupmake
