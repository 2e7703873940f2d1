/*
 * Runs the press and lift of ScaleButton and builds ready-set nodes from parameter structs. A
 * press records the button's resting scale and its box for the later lift or cancel, which both
 * return through release(). The loaders hand back nodes without a parent, which the caller must
 * attach; only loadScaleButton attaches its node itself, when given a parent.
 */
#include "framework/U.h"

#include <algorithm>
#include <cmath>

#include "framework/A.h"
#include "framework/Points.h"
#include "framework/Screen.h"

namespace dv {

TouchBegan ScaleButton::onTouchBegan(float /*x*/, float /*y*/) {
    // Taken once, at the first press: a second press during the scaling would otherwise take a
    // half-shrunk size as the base. With base 0.8 and pressScale 0.9 the button shrinks to 0.72,
    // and a releaseScale of 1 brings it back to 0.8.
    if (!base_) base_ = scale();
    // Read before the shrinking starts, since the lift is tested against this box.
    pressedBox_ = getWorldBoundingBox();
    stop();
    A::scaleTo(scaleTime, *base_ * pressScale).at(this);
    if (onPress) onPress();
    return true;
}

void ScaleButton::release() {
    stop();
    A::scaleTo(scaleTime, base_.value_or(scale()) * releaseScale).at(this);
}

void ScaleButton::onTouchCancelled(const eng::Touch&) { release(); }

void ScaleButton::onTouchEnded(float x, float y) {
    release();
    // onClick comes last, after the scaling back has begun, and no member is used once it returns.
    if (onClick && (pressedBox_.contains({x, y}) || TH::isTouchInside(this, {x, y}))) onClick();
}

}  // namespace dv

namespace dv::U {

std::shared_ptr<Node> loadNode() { return std::make_shared<Node>(); }

std::shared_ptr<Sprite> loadBg(const std::string& file, float scale) {
    auto bg = Sprite::create(file);
    bg->p(V::w_2(), V::h_2()).scale(scale);
    return bg;
}

std::shared_ptr<ColorNode> loadNodeMask(const MaskParams& params) {
    auto n = std::make_shared<ColorNode>();
    n->setContentSize(params.contentSize);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setColor(params.color);
    n->opacity(params.opacity);
    return n;
}

std::shared_ptr<ColorLayer> loadLayer(const LayerParams& params) {
    auto l = std::make_shared<ColorLayer>();
    l->setColor4B(params.color);
    return l;
}

std::shared_ptr<ProgressBar> loadProgressBar(const ProgressBarParams& params) {
    auto bar = ProgressBar::create();
    bar->setTexture(params.image);
    bar->setMidpoint(params.midpoint);
    bar->setBarChangeRate(params.barChangeRate);
    bar->setPercentage(params.percentage);
    return bar;
}

std::shared_ptr<ScaleButton> loadScaleButton(const ScaleButtonParams& params) {
    auto b = std::make_shared<ScaleButton>(params.image);
    b->pressScale = params.pressScale;
    b->releaseScale = params.releaseScale;
    b->scaleTime = params.scaleTime;
    b->onPress = params.onPress;
    b->onClick = params.onClick;
    b->p(params.position);
    if (params.parent) b->to(params.parent, params.zOrder);
    return b;
}

}  // namespace dv::U
