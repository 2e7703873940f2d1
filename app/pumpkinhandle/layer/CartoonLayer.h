#pragma once
// The pumpkin opening scene's intro: the heroine talks over a bubble that shows the plate of
// steamed pumpkin pieces, then the pumpkin comes (startPlay, once).
#include <memory>
#include <vector>

#include "app/common/layer/BaseCartoonLayer.h"

namespace pumpkinhandle {

class Frame;

class Cartoon : public common::BaseCartoonLayer {
public:
    Cartoon();

    void speak() override;
    void speaking() override;
    void loadImageFrame() override;
    void removeImageFrame() override;
    void gameStart() override;

    std::shared_ptr<Frame> _frame;
    bool _started = false;
};

// The intro's voice line.
inline constexpr const char* kIntroVoice = "237159";

}  // namespace pumpkinhandle
