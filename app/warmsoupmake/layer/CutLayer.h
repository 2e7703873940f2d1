#pragma once
// The cutting layer of the soup's meat and potato: the kit's cutting layer with its own
// limit. The cutting completes when CUTCOUNT reaches `_cutCount` (5: four splits, 4: three).
// It plays no music and keeps its physics when the scene leaves: its owner stops it with
// closeSchedule (removeCutpart).
//
//   main->loadSteak();                                  // the owner's trail first
//   std::make_shared<Cut>(Cut::Params{.layer = main, .cutcount = 4})->to(main, 10);
#include <memory>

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

    void checkCut() override { checkCutUpTo(_cutCount); }
    void onEnterTransitionFinish() override {}
    void onExitTransitionStart() override {}

    int _cutCount;
};

}  // namespace warmsoupmake
