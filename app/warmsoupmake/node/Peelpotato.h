#pragma once
// The potato to peel, as the main layer uses it: made with {main} on the board. The skin strips
// are not built here yet.

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Peelpotato : public dv::Sprite {
public:
    struct Params {
        Main* main = nullptr;
    };
    explicit Peelpotato(const Params& params);

    Main* _main;  // the main layer outlives the potato
};

}  // namespace warmsoupmake
