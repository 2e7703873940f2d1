#pragma once
// The hot spring's intro: the heroine talks over a bubble that shows the steaming pool with a
// petal floating on it; then the main layer starts the play.
#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/BaseCartoonLayer.h"

namespace therma {

class Frame;

class Cartoon : public common::BaseCartoonLayer {
public:
    Cartoon();

    void speak() override;
    void speaking() override;
    void loadImageFrame() override;
    void removeImageFrame() override;
    // Starts the play once.
    void gameStart() override;

    std::shared_ptr<Frame> _frame;
    bool _started = false;
};

}  // namespace therma
