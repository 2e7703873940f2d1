#pragma once
// The potato to cut, as the main layer and the cutting kit use it: made with {layer, image} by
// the main layer's loadCutFruit, it builds its sliceable body in the main layer's world and
// takes the pieces over in `destrybodyFruit`. The body and the pieces are not built here yet.
#include <string>

#include "app/common/layer/CutFruitLayer.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Cutpotato : public dv::Sprite, public common::CutFood {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Cutpotato(const Params& params);

    void destrybodyFruit() override {}

    Main* _layer;  // the main layer outlives the food
    std::string _image;
};

}  // namespace warmsoupmake
