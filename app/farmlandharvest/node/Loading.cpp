/*
 * Fills the time of a voice line with a swinging pan and falling pieces, then changes the scene.
 * The order in onRender matters: loadCenterNode makes _clip and _centerNode, which the pan, its
 * swing and the dropped pieces use. The scene change is an action on this node, and the piece
 * timer ends by its own count or in onDestructor.
 */
#include "app/farmlandharvest/node/Loading.h"

#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/farmlandharvest/layer/MainLayer.h"
#include "engine/Director.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Game.h"

namespace farmlandharvest {

Loading::Loading(Main* main) {
    setClassName("Loading");
    if (main) _main = main->weak();
}

void Loading::onRender() {
    loadBg();
    loadCenterNode();
    loadDustpan();
    schedulerStart();
    shakeDustpan();
    loadBackground();
}

void Loading::onDestructor() { closeRiceSchedule(); }

void Loading::loadBg() {
    dv::D::img("loading/bg.png")->to(this, 0).scale(1.2f);
    _time = static_cast<float>(dv::soundVoice::getVoiceTime("v237183", 4));
    // The scene changes 0.5 + _time seconds after this starts, so 4.5 for a voice of 4 seconds.
    dv::A::line({dv::A::delay(0.5f), dv::A::fn([] { dv::soundVoice::play("237183"); }), dv::A::delay(_time), dv::A::fn([] {
                     host::game().enterScene("riceshelling", {}, "fade", 0.5f, eng::Color3B{255, 255, 255});
                 })})
        .at(this);
}

void Loading::loadCenterNode() {
    auto stencil = dv::D::img("loading/mask.png");
    stencil->scale(2);
    _clip = eng::ClippingNode::create(stencil);
    // With threshold 0 and no inversion, the content shows where the mask's alpha is above 0.
    _clip->setAlphaThreshold(0);
    _clip->setInverted(false);
    addChild(_clip, 1000);
    auto bg = dv::D::img("riceshelling/bg2.png");
    bg->to(_clip.get(), 0).scale(2);
    _centerNode = dv::D::img();
    _centerNode->to(_clip.get(), 2).p(-static_cast<float>(dv::N::random(20, 30)), 0);
}

void Loading::loadDustpan() {
    auto pan = dv::D::img("farmlandharvest/loading/frame_1.png");
    pan->to(_centerNode, 0);
    dv::A::cycle({dv::A::file("farmlandharvest/loading/frame_", 15, 0.04f)}).at(pan);
}

void Loading::shakeDustpan() {
    dv::soundEffect::play("23722026");
    // Draws of 25 and 22 swing the pan between x 25 and -22, one round taking 0.6 seconds.
    _shake = {static_cast<float>(dv::N::random(20, 30)), -static_cast<float>(dv::N::random(20, 30))};
    dv::A::cycle({dv::A::moveTo(0.3f, {_shake.x, 0}), dv::A::moveTo(0.3f, {_shake.y, 0})}).at(_centerNode);
}

void Loading::schedulerStart() {
    _times = 0;
    scUpdate = eng::Director::get().scheduler().schedule(
        [this](float) {
            _times += kChaffTick;
            loadLeftRice();
            // Tested after the drop, so the tick that passes 3 still adds a piece.
            if (_times > 3) closeRiceSchedule();
        },
        static_cast<float>(kChaffTick), false, weak());
}

void Loading::loadLeftRice() {
    const eng::Vec2 at = _centerNode->p();
    auto piece = dv::D::img("farmlandharvest/loading/" + std::to_string(dv::N::random(4, 7)) + ".png");
    // The piece and _centerNode share the clip as parent, so the pan's position can be used
    // directly, and a dropped piece no longer follows the swing. With the pan at x 10 it starts
    // between -130 and 150.
    piece->to(_clip.get(), 2)
        .p(at.x + static_cast<float>(dv::N::random(0, 280)) - 140, at.y + static_cast<float>(dv::N::random(0, 10)) - 49)
        .rotate(static_cast<float>(dv::N::random(0, 200)))
        .scale(0.4f);
    ++_pieces;
    dv::A::line({dv::A::moveBy(2, {0, -500}), dv::A::remove()}).at(piece);
}

void Loading::closeRiceSchedule() {
    // The emptied id lets onDestructor call this again after the count has already ended the
    // timer.
    if (!scUpdate) return;
    eng::Director::get().scheduler().unschedule(*scUpdate);
    scUpdate.reset();
}

void Loading::loadBackground() {
    auto cover = common::PMethod.loadMask({.imgPath = "loading/bg.png", .parent = this, .pos = eng::Vec2{dv::V::w_2(), dv::V::h_2()}});
    if (cover) cover->p(0, 0);
}

}  // namespace farmlandharvest
