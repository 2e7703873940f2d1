#pragma once
// The snowman's intro: the heroine talks over a bubble that shows the finished snowman, then
// the broom comes.
#include <memory>
#include <vector>

#include "app/common/layer/BaseCartoonLayer.h"

namespace snowman {

class Frame;

class Cartoon : public common::BaseCartoonLayer {
public:
    Cartoon();

    void speak() override;
    void speaking() override;
    void loadImageFrame() override;
    void removeImageFrame() override;
    void gameStart() override;

    // The bubble once made; it is never made twice.
    std::shared_ptr<Frame> _frame;
};

}  // namespace snowman
