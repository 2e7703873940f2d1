/*
 * Fills the shared intro's steps for this scene: the length of the talk, the bubble's picture and
 * the start of play.
 */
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
    _frame = placeFrame<Frame>(this);
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    if (_started) return;
    // Set before the lookup, so a call that finds no main layer is not repeated later.
    _started = true;
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->startPlay();
}

}  // namespace manualcollect
