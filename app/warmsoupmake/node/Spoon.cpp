/*
 * Turns the child's dragging into stirring progress. enter() brings the spoon in and unlocks it;
 * from then on each move adds the path covered to _distance, which drives the bar, the soup's
 * frames and _stage. The first 300 of path swap the floating pieces for the soup, and reaching
 * stage 4 locks the spoon and sends it off, after which leave() puts out the stove. Between
 * touches openGuide and stopGuide show and hide the arrow pair, with _hasGuideAct telling whether
 * there is anything to stop.
 */
#include "app/warmsoupmake/node/Spoon.h"

#include <algorithm>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Bar.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Stove.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"

namespace warmsoupmake {

using namespace dv;

namespace {
const char* const kArrow = "warmsoupmake/arrows/10001.png";
const char* const kArrowFrames = "warmsoupmake/arrows/1000";
}  // namespace

Spoon::Spoon(const Params& params) : SpriteTouch("warmsoupmake/spoon/frame_7.png"), _main(params.main) {
    setClassName("Spoon");
}

eng::Vec2 Spoon::toParent(float x, float y) const {
    const eng::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace({x, y}) : eng::Vec2{x, y};
}

void Spoon::enter() {
    soundEffect::play("23722011");
    A::line({A::union_({A::easing("sineout", A::moveTo(0.5f, {-50, 40})),
                        A::fileRange("warmsoupmake/spoon/frame_", 2, 7, 0.1f)}),
             A::fn([this] {
                 // These steps wait until the spoon has arrived, so it cannot be dragged during
                 // its entrance; its place (-50, 40) lies inside the drag rectangle.
                 openGuide();
                 _lock = false;
                 _main->loadBar();
                 upDowns();
             })})
        .at(this);
}

void Spoon::leave() {
    A::line({A::easing("sinein", A::moveBy(0.5f, {0, V::h()})), A::fn([this] {
                 if (auto stove = _main->_stove.lock()) stove->removeFire();
                 stopGuide();
             })})
        .at(this);
}

void Spoon::upDowns() {
    if (_updownAct.isRunning()) return;
    _updownAct = A::cycle({A::file("warmsoupmake/spoon/updown/frame_", 3, 0.1f)}).at(this);
}

void Spoon::stopUpDowns() {
    _updownAct.stop();
    _updownAct = {};
}

// Called on every move, so _isSound blocks it for the length of the running clip; the two clips
// take turns.
void Spoon::playSound() {
    if (!_isSound) return;
    _isSound = false;
    const char* clip = _soundType ? "sfx23728029" : "sfx23728030";
    soundEffect::playEffectsfx(_soundType ? "23728029" : "23728030");
    _soundType = !_soundType;
    performWithDelay([this] { _isSound = true; }, static_cast<float>(soundVoice::getVoiceTime(clip, 1)));
}

void Spoon::countDistance(eng::Vec2 oldPos, eng::Vec2 curPos) { _distance += PT::distance(oldPos, curPos); }

// ---- touch ------------------------------------------------------------------------------

TouchBegan Spoon::onTouchBegan(float x, float y) {
    if (_lock) return false;
    // Finger and spoon positions are both kept, so the spoon follows the finger's shift instead of
    // jumping under it.
    _touchBeginPos = toParent(x, y);
    _beginPos = p();
    soundEffect::play("23728001");
    stopGuide();
    scale(0.9f);
    return true;
}

TouchMoved Spoon::onTouchMoved(float x, float y) {
    eng::Vec2 next = _beginPos + (toParent(x, y) - _touchBeginPos);
    next.x = std::clamp(next.x, kMinX, kMaxX);
    next.y = std::clamp(next.y, kMinY, kMaxY);
    _oldPos = p();
    // Measured between clamped positions, before the spoon is moved: pushing on against the edge
    // adds no path.
    countDistance(_oldPos, next);
    if (auto bar = _main->_bar.lock()) bar->setBarValue(_distance / _pointDistance * 100);
    p(next);
    playSound();
    auto pot = _main->_pot.lock();
    if (!_isFirst && pot) pot->changeSoup(_stage);
    if (_isFirst && _distance >= 300) {
        _isFirst = false;
        if (pot) {
            pot->cleanFood();
            pot->loadSoupFood();
        }
    } else if (_distance > _pointDistance / 3 * static_cast<float>(_stage)) {
        // With 1900 / 3 = 633.3 a step, the stage rises past about 633, 1267 and 1900.
        ++_stage;
        if (_stage == 4) {
            stopUpDowns();
            if (auto bar = _main->_bar.lock()) bar->out();
            if (pot) pot->changeSoup(4);
            // The stop has to come before leave(), or it would also end the move that takes the
            // spoon out.
            stop().display("warmsoupmake/spoon/frame_1.png");
            leave();
            _lock = true;
            return SIGN_TOUCH_MOVED_STOP;
        }
    }
    return {};
}

void Spoon::onTouchEnded(float /*x*/, float /*y*/) {
    scale(0.8f);
    openGuide();
}

// ---- idle guide -------------------------------------------------------------------------

void Spoon::openGuide() {
    if (!_guide) {
        _guide = D::img(kArrow);
        _guide->to(_main->_viewNode, 32).p(-50, -10.7f).scale(0.6f).hide();
    }
    if (!_soupClippingNode) upGuide();
    // A guide step still waiting is replaced, so the arrow always shows 2 s after the lift.
    _guideAct.stop();
    // The wait runs on _guide itself, so stopping that node also cancels an arrow that has not
    // shown yet.
    _guideAct = A::line({A::delay(2), A::fn([this] {
                             _guide->show();
                             A::cycle({A::file(kArrowFrames, 4, 0.2f)}).at(_guide);
                             _soupClippingNode->setVisible(true);
                             A::cycle({A::file(kArrowFrames, 4, 0.2f)}).at(_upGuideNode);
                             common::PMethod.openGuide(this, 0.8f);
                         })})
                    .at(_guide);
    _hasGuideAct = true;
}

void Spoon::upGuide() {
    auto stencil = U::loadNodeMask({.contentSize = {843, 207.5f}, .color = {0, 0, 0}});
    _soupClippingNode = eng::ClippingNode::create(stencil);
    _soupClippingNode->setInverted(false);
    _soupClippingNode->setAlphaThreshold(0);
    _main->_viewNode->addChild(_soupClippingNode, 50);
    chain(_soupClippingNode).p(-20.3f, -67.2f).scale(0.6f).hide();
    _upGuideNode = D::img(kArrow);
    // Inside the scaled node this lands at -20.3 + 0.6 * -50 = -50.3 and -67.2 + 0.6 * 94.3 =
    // -10.6, almost exactly over _guide.
    _upGuideNode->to(_soupClippingNode.get()).p(-50, 94.3f);
}

void Spoon::stopGuide() {
    common::PMethod.stopGuide(this);
    // Before the first openGuide the arrow nodes are null, and this return keeps them from being
    // used.
    if (!_hasGuideAct) return;
    _guide->hide().stop();
    _soupClippingNode->setVisible(false);
    _guideAct = {};
    _hasGuideAct = false;
    _upGuideNode->stop();
}

}  // namespace warmsoupmake
