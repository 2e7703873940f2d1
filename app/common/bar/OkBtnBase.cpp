#include "app/common/bar/OkBtnBase.h"

#include "engine/Log.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace common {

using namespace dv;

OkBtnBase::OkBtnBase(const OkBtnParams& params) : Sprite("common/ok.png") {
    setClassName("Okbtn");
    const auto& g = host::settings();
    _pos = params.pos.value_or(eng::Vec2{650 + 2 * g.X_OFFSET, 780 + g.Y_OFFSET});
    btnEven = [] { eng::logLine("ok按钮未重写"); };
}

std::shared_ptr<OkBtnBase> OkBtnBase::create(const OkBtnParams& params) {
    return std::make_shared<OkBtnBase>(params);
}

void OkBtnBase::onRender() {
    Sprite::onRender();
    bindTouch();
    anchor(0.5f, 0.9f).p(_pos).rotate(-90).scale(0.9f);

    _icon = D::img("common/ok2.png");
    _icon->to(this).p(cw() / 2, -33);

    // An invisible hit area somewhat larger than the icon takes the taps.
    auto hit = U::loadScaleButton({.image = "g/button/btn_takeright.png",
                                   .parent = this,
                                   .zOrder = 10,
                                   .pressScale = 0.6f,
                                   .releaseScale = 1.0f,
                                   .position = {cw() / 2, -33},
                                   .scaleTime = 0.2f,
                                   .onPress = [this] { onPress(); },
                                   .onClick = [this] { onClick(); }});
    hit->opacity(0).scale(1.2f);
    button = hit;
}

void OkBtnBase::enter(bool keepLocked) {
    if (_leave || _enter) return;
    _enter = true;
    unbindTouch();
    stop();
    p(_pos).rotate(-90).scale(0.9f);
    A::line({A::easing("backout", A::rotateTo(0.5f, 0)), A::fn([this, keepLocked] {
                 // A leave during the swing owns the button from then on: it wobbles on
                 // through the fly-out, as after any leave, but takes no touch again.
                 if (!_leave && !keepLocked) bindTouch();
                 shake();
             }),
             A::delay(2), A::fn([this] {
                 if (_enter && !_leave) openGuide();
             })})
        .at(this);
}

void OkBtnBase::shake() {
    A::cycle({A::rotateBy(0.5f, 1), A::rotateBy(0.5f, -1), A::rotateBy(0.5f, -1), A::rotateBy(0.5f, 1)}).at(this);
}

void OkBtnBase::openGuide() {
    if (!_icon) return;
    _guide.stop();
    float base = scale();
    _guide = A::cycle({A::delay(4), A::scaleTo(0.2f, base * 1.2f), A::scaleTo(0.1f, base),
                       A::scaleTo(0.2f, base * 1.2f), A::scaleTo(0.1f, base)})
                 .at(_icon);
}

void OkBtnBase::stopGuide() {
    _guide.stop();
    _guide = {};
}

void OkBtnBase::onPress() {
    if (!isTouchBound()) return;
    stopGuide();
    stop();
    soundEffect::playEffect("17901001");
    A::union_({A::moveBy(0.1f, {0, -40}), A::scaleTo(0.1f, 0.9f, 1.05f)}).at(this);
}

void OkBtnBase::onClick() {
    if (!isTouchBound()) return;
    stop();
    A::scaleTo(0.1f, 1, 1).at(this);
    leave();
}

void OkBtnBase::leave() {
    stopGuide();
    if (!_enter) return;
    _leave = true;
    unbindTouch();
    A::line({A::easing("backout", A::moveTo(0.5f, {_pos.x, V::h() + ch() + 100})), A::fn([this] {
                 _enter = false;
                 _leave = false;
             })})
        .at(this);
    if (btnEven) btnEven();
}

}  // namespace common
