#pragma once
// The collecting scene's intro: the heroine talks over a bubble that shows a basket of
// autumn leaves, then the main layer's play starts (startPlay, once).
#include <memory>
#include <vector>

#include "app/common/layer/BaseCartoonLayer.h"

namespace manualcollect {

class Frame;

class Cartoon : public common::BaseCartoonLayer {
public:
    Cartoon();

    void speak() override;
    void speaking() override;
    void loadImageFrame() override;
    void removeImageFrame() override;
    void gameStart() override;

    // How long she talks, in seconds.
    static constexpr float kTalk = 3;

    std::shared_ptr<Frame> _frame;
    bool _started = false;
};

}  // namespace manualcollect
