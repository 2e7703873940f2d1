#include "app/snowman/layer/CartoonLayer.h"

#include <string>

#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/Frame.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Scene.h"
#include "framework/Sound.h"

namespace snowman {

Cartoon::Cartoon() { setClassName("Cartoon"); }

void Cartoon::speak() {
    performWithDelay([] { dv::soundVoice::play("237194"); }, 0.3f);
    const float talk = static_cast<float>(dv::soundVoice::getVoiceTime("v237194", 3)) + 1;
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
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->createBroom();
}

}  // namespace snowman
