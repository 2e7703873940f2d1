#pragma once
// The cutting layer of the making scene, as the main layer uses it: made with {layer,
// cutcount} on the shared cutting layer; the main layer tears it down with closeSchedule. The
// count that ends the cutting is not applied here yet.
#include "app/common/layer/CutFruitLayer.h"

namespace warmsoupmake {

class Main;

class Cut : public common::CutFruitLayer {
public:
    struct Params {
        Main* layer = nullptr;
        int cutcount = 5;
    };
    explicit Cut(const Params& params);

    int _cutCount;
};

}  // namespace warmsoupmake
