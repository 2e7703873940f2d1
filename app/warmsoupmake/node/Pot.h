#pragma once
// The cooking pot, as the main layer uses it: made with {layer, image}, it starts to boil with
// `boiling`, takes floating pieces with `loadPotFood`, gets full water with `waterHigh`, shows
// its own rim `_falseUp` at the finish and then runs `showInCenter`. The pot's bubbles, water,
// soup and finish show are not built here yet.
#include <memory>
#include <string>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Pot : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Pot(const Params& params);

    void boiling() {}
    void loadPotFood(int /*id*/) {}
    void waterHigh() {}
    void showInCenter() {}

    Main* _layer;  // the main layer outlives the pot
    std::string _image;
    std::shared_ptr<dv::Sprite> _falseUp;
};

}  // namespace warmsoupmake
