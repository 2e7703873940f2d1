#pragma once
// The stove, as the main layer uses it: made with {layer, image}; `loadFire` lights the fire,
// whose sound the main layer's subsectionEffect(2) plays, and once the stirring is done the
// stove puts the fire out and calls soupFinish. The fire is not built here yet.
#include <string>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Stove : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Stove(const Params& params);

    void loadFire() {}

    Main* _layer;  // the main layer outlives the stove
    std::string _image;
};

}  // namespace warmsoupmake
