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
    performWithDelay(
        [this] {
            if (_panda) _panda->speakEndReally();
        },
        talk);
}

void Cartoon::speaking() {
    if (_speakId.empty()) {
        _speakId = {1, 2, 3};
        dv::T::shuffle(_speakId);
    }
    const int clip = _speakId.front();
    _speakId.erase(_speakId.begin());
    if (_panda) _panda->play("bcpobo_putongsh3_2_" + std::to_string(clip), 0, 0);
}

void Cartoon::loadImageFrame() {
    if (_frame) return;
    _frame = std::make_shared<Frame>(this);
    _frame->p(_framePos).anchor(0, 0.43f).scale(0);
    _frame->to(this, 5);
    _frame->bindTouch();
}

void Cartoon::removeImageFrame() {
    if (!eng::alive(_frame)) return;
    dv::A::line({dv::A::scaleTo(0.3f, 0), dv::A::remove()}).at(_frame);
}

void Cartoon::gameStart() {
    if (_started) return;
    _started = true;
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->startPlay();
}

}  // namespace pumpkinhandle
