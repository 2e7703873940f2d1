/*
 * Shows a framed picture as a popup above a layer and takes it away again. popIn darkens the layer
 * and brings the frame to full size at _iniP, so the caller must first set the scale and place it
 * starts from. popOut lifts the mask and shrinks the frame toward a given point. The mask is kept
 * by the layer, not by the frame, and both callbacks run when the frame's own animation has ended.
 */
#include "app/manualskirt/node/Frame.h"

#include <utility>

#include "app/manualskirt/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/ColorNode.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"

namespace manualskirt {

Frame::Frame(Main* layer, const std::string& image, eng::Vec2 iniP)
    : Sprite(image), _layer(layer), _image(image), _iniP(iniP) {
    setClassName("Frame");
    auto stencil = dv::D::img(image);
    stencil->p(cw() / 2, ch() / 2);
    _clip = eng::ClippingNode::create(stencil);
    _clip->setAlphaThreshold(0);
    _clip->setInverted(false);
    addChild(_clip, 1);
}

void Frame::onRender() { dv::D::img("manualskirt/ui/frame2.png")->to(this, 100).p(cw() / 2, ch() / 2); }

void Frame::popIn(std::function<void()> fn) {
    loadMask();
    dv::soundEffect::play("23720005");
    dv::A::line({dv::A::union_({dv::A::scaleTo(0.5f, 1), dv::A::moveTo(0.5f, _iniP)}), dv::A::delay(0.3f),
                 dv::A::fn(std::move(fn))})
        .at(this);
}

void Frame::popOut(eng::Vec2 pos, std::function<void()> fn) {
    dv::soundEffect::play("23720006");
    removeMask();
    dv::A::line({dv::A::scaleTo(0.1f, 1.1f), dv::A::union_({dv::A::scaleTo(0.3f, 0), dv::A::moveTo(0.3f, pos)}),
                 dv::A::fn(std::move(fn))})
        .at(this);
}

void Frame::loadMask() {
    auto mask = dv::U::loadNodeMask({.contentSize = dv::V::fullSize(), .color = {0, 0, 0}, .opacity = 0});
    mask->setClassName("PopupMask");
    mask->anchor(0.5f, 0).to(_layer, 9).p(dv::V::w_2(), 0);
    dv::A::fadeTo(0.25f, 180).at(mask);
    _layer->keepMask(mask);
}

void Frame::removeMask() {
    auto mask = _layer->mask().lock();
    if (!mask || mask->isDestroyed()) return;
    // The layer forgets the mask after the fade, just before the node removes itself. The action
    // captures the layer, so it does not need the frame.
    dv::A::line({dv::A::fadeTo(0.3f, 0), dv::A::fn([layer = _layer] { layer->forgetMask(); }), dv::A::remove()}).at(mask);
}

}  // namespace manualskirt
