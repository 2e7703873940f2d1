#include "app/therma/layer/CartoonLayer.h"

#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/Frame.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Scene.h"
#include "framework/Sound.h"

namespace therma {

using namespace dv;

Cartoon::Cartoon() { setClassName("Cartoon"); }

void Cartoon::speak() { speakOneLine("237188", 4); }

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    if (_frame) return;
    _frame = placeFrame<Frame>(this);
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    if (_started) return;
    _started = true;
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->startPlay();
}

}  // namespace therma
