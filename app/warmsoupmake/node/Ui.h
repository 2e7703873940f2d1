#pragma once
// The side menu of the making scene, as the main layer uses it: made with the main layer's
// own list of remaining ids (read when the menu builds its items), it slides in with `enter`
// and out with `leave`; `leave(true)` then has the main layer remove it. Its items refuse
// touches while `_lock` is set. The panel's list and items are not built here yet.
#include <vector>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Ui : public dv::Sprite {
public:
    struct Params {
        Main* main = nullptr;
        std::vector<int>* food = nullptr;  // the main layer's _curFoods itself
        bool isFlavour = false;
        bool clickMove = false;
        bool isautoMove = false;
    };
    explicit Ui(const Params& params);

    void enter() {}
    void leave(bool /*isFinish*/ = false) {}

    Main* _main;  // the main layer outlives its menus
    std::vector<int>* _pendingFood;
    bool _isFlavour;
    bool _clickMove;
    bool _isautoMove;
    bool _lock = false;
};

}  // namespace warmsoupmake
