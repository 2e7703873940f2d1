#pragma once
// A plate of the making scene, as the main layer uses it: the food plate (made with {main})
// comes in with `enter` and carries the food `_id` that cutOver gives it; the soup plate (made
// with {main, id = 1}) comes in with `soupSceneEnter` and shows no shadow after `hideShadow`.
// The pieces and the pouring are not built here yet.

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

    void enter() {}
    void soupSceneEnter() {}
    void hideShadow() {}

    Main* _main;  // the main layer outlives its plates
    int _id;
    bool _lock = true;
};

}  // namespace warmsoupmake
