#include "app/manualcollect/layer/CartoonLayer.h"

#include <string>

#include "app/manualcollect/layer/MainLayer.h"
#include "app/manualcollect/node/Frame.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Scene.h"

namespace manualcollect {

Cartoon::Cartoon() { setClassName("Cartoon"); }

void Cartoon::speak() {
    endTalkAfter(kTalk);
}

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    if (_frame) return;
    _frame = std::make_shared<Frame>(this);
    _frame->p(_framePos).anchor(0, 0.43f).scale(0);
    _frame->to(this, 5);
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    if (_started) return;
    _started = true;
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->startPlay();
}

}  // namespace manualcollect
