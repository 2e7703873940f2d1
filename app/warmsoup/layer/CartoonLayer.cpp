#include "app/warmsoup/layer/CartoonLayer.h"

#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Frame.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Scene.h"
#include "framework/Sound.h"

namespace warmsoup {

using namespace dv;

Cartoon::Cartoon() { setClassName("Cartoon"); }

void Cartoon::speak() {
    performWithDelay([] { soundVoice::play("237199"); }, 0.3f);
    auto talk = static_cast<float>(soundVoice::getVoiceTime("v237199", 3));
    endTalkAfter(talk + 1);
}

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    if (_frame) return;
    _frame = std::make_shared<Frame>(this);
    _frame->to(this, 5).p(_framePos).anchor(0, 0.43f).scale(0);
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->createSidePanda();
}

}  // namespace warmsoup
