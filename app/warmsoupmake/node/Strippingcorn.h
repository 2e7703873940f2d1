#pragma once
// The corn cob on the board, as the main layer uses it: made with {main} (and isshow for the
// menu's picture of it); its `_lock` is cleared by the main layer 0.5 s after it is made. The
// kernels are not built here yet.

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Strippingcorn : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
        bool isshow = false;
    };
    explicit Strippingcorn(const Params& params);

    Main* _main;  // the main layer outlives the cob
    bool _isshow;
    bool _lock = true;
};

}  // namespace warmsoupmake
