/*
 * Runs the intro as a one-way state, from Waiting through Talking to Over, which keeps late or
 * repeated calls from starting a step twice. While the talk lasts, each finished animation of the
 * heroine comes back through pandaMovement and asks for the next clip. Ending the talk leads
 * through speakEndReally to talkOver, which clears the screen and schedules the play.
 */
#include "app/common/layer/BaseCartoonLayer.h"

#include <algorithm>

#include "framework/A.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace common {

using namespace dv;

CartoonPanda::CartoonPanda(BaseCartoonLayer* layer)
    : ArmatureTouch({.file = "bone/sj_bcpobo", .armatureName = "bcpobo", .animName = "bcpobo_hx"}), layer_(layer) {
    setClassName("CartoonPanda");
}

void CartoonPanda::speakEndReally() {
    if (layer_->isTalking()) play("bcpobo_hx", 0, 1);
    layer_->talkOver();
}

void CartoonPanda::movementHandler(int type, const std::string& clip) { layer_->pandaMovement(type, clip); }

BaseCartoonLayer::BaseCartoonLayer() {
    setClassName("BaseCartoonLayer");
    const auto& g = host::settings();
    _framePos = {300 + g.X_OFFSET, 380 + g.Y_OFFSET};
}

void BaseCartoonLayer::onRender() {
    Layer::onRender();
    const auto& g = host::settings();
    _panda = std::make_shared<CartoonPanda>(this);
    _panda->to(this, 10).p(170 + g.X_OFFSET, 40 + g.Y_OFFSET);
    performWithDelay([this] { beginIntro(); }, kStartDelay);
}

void BaseCartoonLayer::beginIntro() {
    // A talk ended during the start delay is Over already, and the lines must not begin after it.
    if (intro_ != Intro::Waiting) return;
    // Set before speak, which may end the talk at once; the breathing clip plays only if the state
    // is Talking by then.
    intro_ = Intro::Talking;
    speak();
    if (intro_ != Intro::Talking) return;  // the lines were over at once
    speaking();
    // Set before the hook runs, so a talk that ends inside it still has its bubble removed.
    frameLoaded_ = true;
    loadImageFrame();
}

void BaseCartoonLayer::pandaMovement(int type, const std::string& /*clip*/) {
    // Each talk animation plays once; its end asks for the next while the talk lasts.
    if (type == eng::Armature::kComplete && intro_ == Intro::Talking) speaking();
}

void BaseCartoonLayer::talkOver() {
    if (intro_ == Intro::Over) return;
    intro_ = Intro::Over;
    if (frameLoaded_) removeImageFrame();
    // The heroine leaves downwards while the bubble goes.
    if (_panda) A::line({A::easing("sinein", A::moveBy(0.5f, {0, -V::h()})), A::hide()}).at(_panda);
    performWithDelay([this] { gameStart(); }, kEndDelay);
}

void BaseCartoonLayer::appearFrame(eng::Node* frame, std::function<void()> fn, float t) {
    if (!eng::alive(frame)) return;
    // A line of 1.2 s gives 0.3 s; one of 4 s would give 1 and is held to 0.5.
    float grow = std::clamp(t / 4, 0.2f, 0.5f);
    A::line({A::delay(std::max(0.0f, _frameDelayTime)), A::easing("backout", A::scaleTo(grow, 1)), A::fn([fn] {
                 if (fn) fn();
             })})
        .at(frame);
}

void BaseCartoonLayer::playNextTalk() {
    if (_speakId.empty()) {
        _speakId = {1, 2, 3};
        dv::T::shuffle(_speakId);
    }
    const int clip = _speakId.front();
    _speakId.erase(_speakId.begin());
    if (_panda) _panda->play("bcpobo_putongsh3_2_" + std::to_string(clip), 0, 0);
}

void BaseCartoonLayer::endTalkAfter(float seconds) {
    performWithDelay(
        [this] {
            if (_panda) _panda->speakEndReally();
        },
        seconds);
}

void BaseCartoonLayer::speakOneLine(const std::string& id, double fallback) {
    performWithDelay([id] { dv::soundVoice::play(id); }, 0.3f);
    // The count starts at this call, not at the voice: a voice of 2.5 s ends at 2.8 s and the talk
    // at 3.5 s.
    endTalkAfter(static_cast<float>(dv::soundVoice::getVoiceTime("v" + id, fallback)) + 1);
}

void BaseCartoonLayer::shrinkAway(const std::shared_ptr<eng::Node>& frame) {
    if (!eng::alive(frame)) return;
    dv::A::line({dv::A::scaleTo(0.3f, 0), dv::A::remove()}).at(frame);
}

}  // namespace common
