#include "app/pumpkinhandle/layer/CartoonLayer.h"

#include <string>

#include "app/pumpkinhandle/layer/MainLayer.h"
#include "app/pumpkinhandle/node/Frame.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Scene.h"
#include "framework/Sound.h"

namespace pumpkinhandle {

Cartoon::Cartoon() { setClassName("Cartoon"); }

void Cartoon::speak() {
    performWithDelay([] { dv::soundVoice::play(kIntroVoice); }, 0.3f);
    const float talk = static_cast<float>(dv::soundVoice::getVoiceTime(std::string("v") + kIntroVoice, 3)) + 1;
    endTalkAfter(talk);
}

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    if (_frame) return;
    _frame = std::make_shared<Frame>(this);
    _frame->p(_framePos).anchor(0, 0.43f).scale(0);
    _frame->to(this, 5);
    _frame->bindTouch();
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    if (_started) return;
    _started = true;
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->startPlay();
}

}  // namespace pumpkinhandle
