/*
 * Fills in the shared cartoon layer's steps for this scene: the spoken line, the bubble and the
 * broom that follows.
 */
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

void Cartoon::speak() { speakOneLine("237194", 3); }

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    // A repeated call keeps the first bubble, so its touch is bound once.
    if (_frame) return;
    _frame = placeFrame<Frame>(this);
    _frame->bindTouch();
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    // Without a scene or main layer, no broom is made.
    if (auto* scene = getScene())
        if (auto* main = scene->getMainLayer<Main>()) main->createBroom();
}

}  // namespace snowman
