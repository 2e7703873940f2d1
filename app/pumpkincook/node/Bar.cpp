/*
 * Shows the heat as a fill inside a frame. Each new fill replaces the running one and starts from
 * the current percentage, which the main layer reads to tell a pause from a finish.
 */
#include "app/pumpkincook/node/Bar.h"

#include "framework/A.h"
#include "framework/D.h"
#include "host/Settings.h"

namespace pumpkincook {

using namespace dv;

Bar::Bar(const Params& params) : Sprite(params.image), _layer(params.layer), _totalTime(params.totalTime) {
    setClassName("Bar");
    bindTouch();
}

void Bar::onRender() {
    _inner = U::loadProgressBar({.image = "pumpkincook/bar/bar.png", .midpoint = {1, 0}, .barChangeRate = {0, 1}});
    _inner->to(this, 5).p(cw() / 2, ch() / 2);
    D::img("pumpkincook/bar/up.png")->to(this, 6).p(cw() / 2, ch() / 2);
    actionIn();
}

void Bar::actionIn() {
    p(-200, 250);
    A::moveTo(0.5f, {120 + host::settings().X_OFFSET, 250}).at(this);
}

void Bar::out() { A::line({A::delay(0.2f), A::moveTo(0.5f, {-200, 250})}).at(this); }

void Bar::setBarValue(float value, float seconds) {
    if (!_inner) return;
    _inner->stopAllActions();
    // Bar::pause may have left the fill's actions paused, which would hold up the new one.
    _inner->resumeActions();
    A::progressTo(seconds, value).at(_inner);
}

void Bar::pause() {
    if (_inner) _inner->pauseActions();
}

// At 40 per cent, 6 * (1 - 0.4) gives 3.6 s for the rest, so the speed stays the same.
void Bar::resume() { setBarValue(100, _totalTime * (1 - percentage() / 100)); }

float Bar::percentage() const { return _inner ? _inner->getPercentage() : 0; }

}  // namespace pumpkincook
