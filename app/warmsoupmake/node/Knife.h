#pragma once
// The peeler, as the main layer uses it: made with {main, initScale}. When both sides of the
// potato are peeled it calls the main layer's makeFood(4). The peeling is not built here yet.

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Knife : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
        float initScale = 0.8f;
    };
    explicit Knife(const Params& params);

    Main* _main;  // the main layer outlives the peeler
    float _initScale;
    bool _lock = true;
};

}  // namespace warmsoupmake
