/*
 * Plays the intro's voice line, puts up and takes down its bubble, and at the end hands over to
 * the main layer.
 */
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

void Cartoon::speak() { speakOneLine(kIntroVoice, 3); }

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    if (_frame) return;
    _frame = placeFrame<Frame>(this);
    _frame->bindTouch();
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    // The flag is set before the hand-over, so a repeated gameStart can't call startPlay a second
    // time.
    if (_started) return;
    _started = true;
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->startPlay();
}

}  // namespace pumpkinhandle
