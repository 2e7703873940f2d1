/*
 * Slides the stirring bar in from the left when it renders, shows the percentage the whisk sends,
 * and slides out and removes itself when the whisk is done.
 */
#include "app/pumpkinmake/node/Bar.h"

#include "app/common/constant/Screen.h"
#include "framework/A.h"

namespace pumpkinmake {

using namespace dv;

Bar::Bar(const Params& params) : Sprite(params.image), _layer(params.layer), _image(params.image) {
    setClassName("Bar");
}

void Bar::onRender() {
    p(-200, 250);
    loadBar();
    actionIn();
}

void Bar::loadBar() {
    if (_inner) return;
    // Only the height changes, and the midpoint's y of 0 keeps the fill's foot at the bottom.
    _inner = U::loadProgressBar({.image = "pumpkinmake/bar/bar.png", .midpoint = {1, 0}, .barChangeRate = {0, 1}});
    _inner->to(this, 5).p(cw() / 2, ch() / 2);
}

void Bar::actionIn() { A::moveTo(0.5f, {120 + common::X(), 250}).at(this); }

void Bar::out() { A::line({A::delay(0.2f), A::moveTo(0.5f, {-200, 250}), A::remove()}).at(this); }

void Bar::setBarValue(float value, float time) {
    if (!_inner) return;
    // Values can arrive every 0.1 s, so the running tween is dropped before the next one starts.
    _inner->stop();
    A::progressTo(time, value).at(_inner);
}

}  // namespace pumpkinmake
