#pragma once
// The stirring's progress bar, as the main layer uses it: made with {main, image}, it slides in
// with `actionIn`. The bar's filling is not built here yet.
#include <string>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Bar : public dv::Sprite {
public:
    struct Params {
        Main* main = nullptr;  // not used by the bar
        std::string image;
    };
    explicit Bar(const Params& params);

    void actionIn() {}

    std::string _image;
};

}  // namespace warmsoupmake
