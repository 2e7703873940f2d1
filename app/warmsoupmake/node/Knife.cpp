#include "app/warmsoupmake/node/Knife.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Peelpotato.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace warmsoupmake {

using namespace dv;
using eng::Vec2;

namespace {
constexpr Vec2 kCurlPos{162.5f, 90.5f};
constexpr const char* kCurlFrame = "warmsoupmake/potato/framepeel/frame_";
constexpr const char* kScrape = "sfx23728016";

std::string curlFrame(int n) { return kCurlFrame + std::to_string(n) + ".png"; }
}  // namespace

Knife::Knife(const Params& p) : SpriteTouch("warmsoupmake/knife.png"), _main(p.main), _initScale(p.initScale) {
    setClassName("Knife");
}

void Knife::onRender() {
    SpriteTouch::onRender();
    _outSkin = D::img(curlFrame(1));
    _outSkin->to(this).p(kCurlPos).hide();
    enter();
}

void Knife::enter() {
    A::line({A::union_({A::easing("sineout", A::moveTo(0.5f, strip().headPos)), A::scaleTo(0.5f, _initScale)}),
             A::fn([this] {
                 _lock = false;
                 loadGuide();
             })})
        .at(this);
}

void Knife::leave() {
    A::line({A::easing("sinein", A::moveTo(0.5f, {V::w_2() + 200, py()})), A::fn([this] {
                 auto potato = _main->_pellPotato.lock();
                 if (_count == 4) {
                     if (eng::alive(potato)) potato->round();
                 } else if (_count == 7) {
                     if (eng::alive(potato)) potato->hide();
                     _main->makeFood(4);
                     if (_particle) _particle->remove();
                     _particle.reset();
                 }
             })})
        .at(this);
}

void Knife::loadGuide() {
    if (_knifeGuide && _knifeGuide->isRunning()) return;
    _curPos = p();
    _knifeGuide = A::cycle({A::delay(3), A::scaleTo(0.1f, 1.1f * _initScale), A::moveBy(0.2f, {10, 0}),
                            A::moveBy(0.2f, {-10, 0}), A::moveBy(0.2f, {10, 0}), A::moveBy(0.2f, {-10, 0}),
                            A::scaleTo(0.1f, _initScale)})
                      .at(this);
}

void Knife::cancelGuide() {
    if (!_knifeGuide) return;
    scale(_initScale);
    _knifeGuide->stop();
    _knifeGuide.reset();
    p(_curPos);
}

int Knife::getOutskinIndex(float x) const {
    const float f = (x - strip().headPos.x) / strip().totalDis;
    return std::min(7, static_cast<int>(std::floor(7 * f)) + 1);
}

void Knife::knifeSound() {
    if (_knifeSound) return;
    soundEffect::playEffectsfx(std::string(kScrape).substr(3));
    _knifeSound = true;
    performWithDelay([this] { _knifeSound = false; }, static_cast<float>(soundVoice::getVoiceTime(kScrape, 1)));
}

TouchBegan Knife::onTouchBegan(float x, float y) {
    if (_lock) return false;
    cancelGuide();
    scale(1.1f * _initScale);
    _touchBeginPos = getParent()->convertToNodeSpace({x, y});
    _beginPos = p();
    if (!_particle) {
        _particle = P::newParticle("particle/xiaotudou.plist", 60, 81);
        _particle->to(this, 99);
    }
    _particle->show();
    return true;
}

TouchMoved Knife::onTouchMoved(float x, float y) {
    if (_lock) return {};
    const KnifeStripRow& s = strip();
    Vec2 to = _beginPos + (getParent()->convertToNodeSpace({x, y}) - _touchBeginPos);
    to.y = s.headPos.y;
    to.x = std::clamp(to.x, s.headPos.x, s.tailX);
    // The peeler only goes to the right. Held at the strip's start, a move to the left comes
    // out as a move to where the peeler is: that is nothing either, not even the scrape.
    if (to.x <= px()) return {};
    knifeSound();
    const int n = getOutskinIndex(to.x);
    const float f = (to.x - s.headPos.x) / s.totalDis;
    _outSkin->display(curlFrame(n)).show();
    p(to);
    auto potato = _main->_pellPotato.lock();
    if (eng::alive(potato))
        if (auto* bar = potato->skin(_skinIndex)) bar->setPercentage(100 - 100 * f);
    if (n < 7) return {};
    finishStrip();
    // The strip is done: the finger has to come down again for the next one.
    return SIGN_TOUCH_MOVED_STOP;
}

void Knife::onTouchEnded(float, float) {
    if (_lock) return;
    scale(_initScale);
    loadGuide();
    if (_particle) _particle->hide();
}

void Knife::finishStrip() {
    _lock = true;
    A::line({A::moveBy(0.2f, {-30, 0}), A::moveBy(0.1f, {50, 0}), A::fn([this] {
                 if (_particle) _particle->hide();
                 auto potato = _main->_pellPotato.lock();
                 if (eng::alive(potato)) {
                     potato->shakeself();
                     if (auto* bar = potato->skin(_skinIndex)) bar->setPercentage(0);
                 }
                 _outSkin->display(curlFrame(8));
                 eng::Node* curl = _outSkin.get();
                 A::line({A::union_({A::jumpTo(0.3f, {V::w_2() + 200, 70}, 150, 1),
                                     A::rotateBy(0.3f, static_cast<float>(RD::number(60, 100)))}),
                          A::hide(), A::fn([this, curl] {
                              dv::chain(curl).display(curlFrame(1)).rotate(0).p(kCurlPos);
                              nextStrip();
                          })})
                     .at(curl);
             })})
        .at(this);
}

void Knife::nextStrip() {
    if (_count == 3) {
        _skinIndex = 1;
        leave();
    } else if (_count == 6) {
        leave();
    } else {
        ++_skinIndex;
        enter();
    }
    ++_count;
}

}  // namespace warmsoupmake
