/*
 * Steps through a chain of clips, each started when the one before reports its end; the last asks
 * the main layer, if it still lives, to move on.
 */
#include "app/farmlandharvest/node/Pandaencourage.h"

#include "app/farmlandharvest/layer/MainLayer.h"
#include "framework/Sound.h"

namespace farmlandharvest {

Pandaencourage::Pandaencourage(Main* layer)
    : BasePobo({.file = "bone/sj_fpbhz", .armatureName = "fpbhz", .layer = layer}) {
    setClassName("Pandaencourage");
}

void Pandaencourage::movementHandler(int type, const std::string& clip) {
    if (type == eng::Armature::kComplete && clip == "fpb_cc1") {
        _time = 0;
        dv::soundVoice::play("237145");
        play("fpb_sh1_2", 0, 1);
    } else if (type == eng::Armature::kLoopComplete && clip == "fpb_sh1_2") {
        // The third loop end raises _time to 3 and starts the closing clip, whose end arrives as
        // kComplete.
        if (++_time >= kTalkLoops) play("fpb_sh1_3", 0, 0);
    } else if (type == eng::Armature::kComplete && clip == "fpb_sh1_3") {
        if (auto* m = static_cast<Main*>(liveLayer())) m->enterNext();
    }
}

}  // namespace farmlandharvest
