/*
 * Supplies the intro's steps: the speech, the thought bubble's coming and going, and at the end
 * the call that makes the main layer create the side panda.
 */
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

void Cartoon::speak() { speakOneLine("237199", 3); }

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    // A repeated call keeps the bubble already placed.
    if (_frame) return;
    _frame = placeFrame<Frame>(this);
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->createSidePanda();
}

}  // namespace warmsoup
