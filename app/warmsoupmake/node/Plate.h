#pragma once
// A plate of the making scene, as the main layer uses it: the food plate (made with {main})
// comes in with `enter`, bounces as food lands on it, carries the food `_id` that cutOver gives
// it and, after `showBlock`, leaves and moves the flow on; the soup plate (made with {main,
// id = 1}) comes in with `soupSceneEnter` and shows no shadow after `hideShadow`. The pieces
// and the pouring are not built here yet.
#include <memory>

#include "engine/Action.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Plate : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
        int id = 0;
    };
    explicit Plate(const Params& params);

    // Slides to (-342, -87) in 0.5 s.
    void enter();
    // 0.8 s later the plate leaves.
    void showBlock();
    // Back to the main layer's _platePos in 0.5 s; then the next menu or the pot stage, and
    // the plate goes.
    void leave();
    // One squash, not restarted while it runs.
    void plateBounce();
    void soupSceneEnter() {}
    void hideShadow() {}

    Main* _main;  // the main layer outlives its plates
    int _id;
    bool _lock = true;
    eng::ActionHandle _bounceAct;
};

}  // namespace warmsoupmake
