#pragma once
// The intro of the serving scene: the heroine talks over a bubble in which four foods on a
// chopping board turn into a pot of soup; then the main layer brings the heroines in.
#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/BaseCartoonLayer.h"

namespace warmsoup {

class Frame;

class Cartoon : public common::BaseCartoonLayer {
public:
    Cartoon();

    void speak() override;
    void speaking() override;
    void loadImageFrame() override;
    void removeImageFrame() override;
    void gameStart() override;
    void onEnterTransitionFinish() override {}
    void onExitTransitionStart() override {}

    std::shared_ptr<Frame> _frame;
};

}  // namespace warmsoup
