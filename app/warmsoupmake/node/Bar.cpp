/*
 * Builds the bar's inner progress bar and cover when it renders, and slides the whole bar in and
 * out at the left edge. The inner bar exists only from then on, so a value set earlier is dropped.
 */
#include "app/warmsoupmake/node/Bar.h"

#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"

namespace warmsoupmake {

using namespace dv;

Bar::Bar(const Params& params) : Sprite(params.image), _image(params.image) {
    setClassName("Bar");
    bindTouch();
}

void Bar::onRender() { loadBar(); }

void Bar::loadBar() {
    // A second call keeps the first inner bar and cover instead of stacking another pair.
    if (_inner) return;
    _inner = U::loadProgressBar({.image = "warmsoupmake/bar/bar.png", .midpoint = {1, 0}, .barChangeRate = {0, 1}});
    _inner->to(this, 5).p(cw() / 2, ch() / 2);
    D::img("warmsoupmake/bar/up.png")->to(this, 6).p(cw() / 2, ch() / 2);
}

void Bar::actionIn() { A::moveTo(0.5f, {-V::w_2() + 140, -40}).at(this); }

void Bar::out() { A::line({A::delay(0.2f), A::moveTo(0.5f, {-V::w_2() - 200, -40})}).at(this); }

void Bar::setBarValue(float value) {
    if (_inner) _inner->setPercentage(value);
}

TouchBegan Bar::onTouchBegan(float /*x*/, float /*y*/) { return true; }

}  // namespace warmsoupmake
