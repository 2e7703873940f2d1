/*
 * Builds the finished snowman inside the bubble and hands the whole node to the intro. onRender
 * clips the ice ground to the bubble's shape, lays the snowman over it outside the clip, then
 * calls appear, which passes the node and a voice length to _main. The pointer must therefore be
 * valid when the node renders.
 */
#include "app/snowman/node/Frame.h"

#include <array>

#include "app/snowman/layer/CartoonLayer.h"
#include "framework/D.h"
#include "framework/Sound.h"

namespace snowman {

namespace {
constexpr const char* kBubble = "common/cartoon/frame.png";

struct Part {
    const char* file;
    eng::Vec2 place;
    float scale;
};
// The finished snowman, drawn in this order.
constexpr std::array<Part, 8> kSnowman{{
    {"snowman/UI/other1.png", {126, 273}, 1},
    {"snowman/UI/other2.png", {337.5f, 257.2f}, 1},
    {"snowman/snowboy/smallball.png", {235, 268}, 1},
    {"snowman/snowboy/bigball.png", {238, 170.7f}, 1},
    {"snowman/UI/look1.png", {236, 271}, 1},
    {"snowman/UI/scarf1.png", {236.5f, 198}, 1},
    {"snowman/UI/hat3.png", {218.6f, 326.7f}, 0.6f},
    {"snowman/UI/hand1.png", {234.8f, 228}, 1},
}};
}  // namespace

Frame::Frame(Cartoon* main) : Sprite(kBubble), _main(main) { setClassName("Frame"); }

void Frame::onRender() {
    auto stencil = dv::D::img(kBubble);
    // The stencil is slightly smaller than the bubble, so the ice stops short of its rim.
    stencil->p(cw() / 2, ch() / 2).scale(0.92f);
    _clip = eng::ClippingNode::create(stencil);
    _clip->setAlphaThreshold(0);
    _clip->setInverted(false);
    addChild(_clip, 1);
    dv::D::img("snowman/IceSurface.png")->to(_clip.get(), 0).p(316, 255).scale(1.5f);

    _centerNode = dv::D::img();
    _centerNode->to(this, 2).p(17.6f, -23.8f).scale(0.8f);
    int order = 0;
    // The rising z-order makes the table order the drawing order, so later parts cover earlier
    // ones.
    for (const Part& part : kSnowman) dv::D::img(part.file)->to(_centerNode, order++).p(part.place).scale(part.scale);
    appear();
}

void Frame::appear() {
    _main->_frameDelayTime = 0.1f;
    _main->appearFrame(this, {}, static_cast<float>(dv::soundVoice::getVoiceTime("v237194", 3)));
}

}  // namespace snowman
