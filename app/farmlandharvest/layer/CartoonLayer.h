#pragma once
// The rice harvest's intro: the heroine speaks two lines over a bubble in which rice plants
// turn into sacks of rice; then the harvester drives in (not with isSpread).
#include <memory>
#include <vector>

#include "app/common/layer/BaseCartoonLayer.h"

namespace farmlandharvest {

class Frame;

class Cartoon : public common::BaseCartoonLayer {
public:
    Cartoon();

    // Music bgm23701 (in place of the base's hook).
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override {}
    void speak() override;
    void speaking() override;
    void loadImageFrame() override;
    void removeImageFrame() override;
    void gameStart() override;

    // The length of a voice, or the fallback when the sound system has none.
    [[nodiscard]] static float voiceTime(const char* clip, float fallback);

    std::shared_ptr<Frame> _frame;
};

}  // namespace farmlandharvest
