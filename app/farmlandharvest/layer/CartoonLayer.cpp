/*
 * Times the heroine's two lines by the lengths of their voices, guards against a second bubble,
 * and starts the harvest by calling the main layer through the scene.
 */
#include "app/farmlandharvest/layer/CartoonLayer.h"

#include <string>

#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/Frame.h"
#include "app/farmlandharvest/scene/FarmlandharvestScene.h"
#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Sound.h"

namespace farmlandharvest {

Cartoon::Cartoon() { setClassName("Cartoon"); }

float Cartoon::voiceTime(const char* clip, float fallback) {
    return static_cast<float>(dv::soundVoice::getVoiceTime(clip, fallback));
}

void Cartoon::onEnterTransitionFinish() { dv::sound::playMusic("23701"); }

void Cartoon::speak() {
    // The second line waits for the first: with the fallbacks of 3 and 5 it starts after 3 s and
    // the talk ends after 8 s.
    const float l1 = voiceTime("v237139", 3), l2 = voiceTime("v237140", 5);
    dv::soundVoice::play("237139");
    performWithDelay([] { dv::soundVoice::play("237140"); }, l1);
    endTalkAfter(l1 + l2);
}

void Cartoon::speaking() { playNextTalk(); }

void Cartoon::loadImageFrame() {
    if (_frame) return;
    _frame = placeFrame<Frame>(this);
}

void Cartoon::removeImageFrame() { shrinkAway(_frame); }

void Cartoon::gameStart() {
    auto* scene = dynamic_cast<Farmlandharvest*>(getScene());
    // The music below changes in either case; only the drive-in depends on the scene.
    if (scene && !scene->_isSpread)
        if (auto* main = scene->getMainLayer<Main>()) main->harvesterEnter(true);
    dv::sound::playMusic("23702");
}

}  // namespace farmlandharvest
