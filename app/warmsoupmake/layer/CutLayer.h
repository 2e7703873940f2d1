#pragma once
// The cutting layer of the soup's meat and potato: the kit's cutting layer with its own
// limit. The cutting completes when CUTCOUNT reaches `_cutCount` (5: four splits, 4: three).
// It plays no music and keeps its physics when the scene leaves: its owner stops it with
// closeSchedule (removeCutpart).
//
//   common::PHYSICSLAYER ... ; main->_streak = streak;    // the trail first
//   auto cut = Cut::create({.layer = main, .cutcount = 4});
//   cut->to(main, 10);
#include <memory>
#include <optional>

#include "app/common/layer/CutFruitLayer.h"

namespace warmsoupmake {

struct CutParams {
    common::CutFruitOwner* layer = nullptr;
    std::optional<int> cutcount = std::nullopt;  // 5 when not given
};

class Cut : public common::CutFruitLayer {
public:
    explicit Cut(const CutParams& p);
    static std::shared_ptr<Cut> create(const CutParams& p) { return std::make_shared<Cut>(p); }

    void checkCut() override { checkCutUpTo(_cutCount); }
    void onEnterTransitionFinish() override {}
    void onExitTransitionStart() override {}

    int _cutCount;
};

}  // namespace warmsoupmake
