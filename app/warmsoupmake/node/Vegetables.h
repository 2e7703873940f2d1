#pragma once
// The cabbage on the board, as the main layer uses it: made with {main}; its `_lock` is
// cleared by the main layer 0.5 s after it is made. The leaves are not built here yet.

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Vegetables : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
    };
    explicit Vegetables(const Params& params);

    Main* _main;  // the main layer outlives the cabbage
    bool _lock = true;
};

}  // namespace warmsoupmake
