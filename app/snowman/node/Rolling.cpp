/*
 * Turns sideways rubbing on an invisible mask into a snowball that the heroine pushes and finally
 * throws. Moves shift her, wipe the ground and feed snowballGrow, whose progress sets the ball's
 * size, the stage clip and her resistance. A release goes to wait(), a full ball to ballDone(),
 * which sets _lock so that the mask ignores the rest of the touch. Delayed steps run through
 * later(), ifHere() or her own timers, and movementHandler carries on when a pose or throw clip
 * ends.
 */
#include "app/snowman/node/Rolling.h"

#include <algorithm>
#include <cmath>

#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/FrontPanda.h"
#include "app/snowman/node/SidePanda.h"
#include "app/snowman/node/TextureSprite.h"
#include "engine/armature/Armature.h"
#include "framework/A.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Screen.h"

namespace snowman {

namespace {
constexpr const char* kRightBow = "spb_y_hdj";
constexpr const char* kLeftBow = "spb_z_hdj";

// The heroine's stretch of screen 2, open at both ends.
float stretchLeft() { return dv::V::w_2() + 200 - 131 - 50; }
float stretchRight() { return dv::V::w() + dv::V::w_2() - 300; }
}  // namespace

RollingMask::RollingMask() {
    setClassName("RollingMask");
    setContentSize({2400, 380});
    setColor({255, 248, 226});
    opacity(0);
    anchor(0, 0);
    setTouchCascadeDetected(true);
}

// Valid only while this object is the Rolling part of a SidePanda; on a Rolling created by itself
// the cast would be undefined behaviour.
SidePanda& Rolling::pobo() { return static_cast<SidePanda&>(*this); }

void Rolling::renderRolling() {
    SidePanda& self = pobo();
    // An end 500 right of the start asks for 2000 units of rubbing. Without two end positions
    // _distance stays 0, and snowballGrow then takes the first counted move as a full ball.
    if (Main* m = self._main; m && m->_ballEndPos.size() >= 2) {
        _distance = {4 * (m->_ballEndPos[0].x - m->_snowBallPos.x), 4 * (m->_ballEndPos[1].x - m->_snowBallPos.x)};
    }
    eng::Bone ball = self.getBone(kBallBone);
    ball.setPosition(_correctposx, 0);
    ball.setScale(_initScale);

    _mask = std::make_shared<RollingMask>();
    // The mask is the heroine's child: she is there whenever it calls.
    _mask->began = [this](float x, float y) { return onMaskTouchBegan(x, y); };
    _mask->moved = [this](float x, float y) { return onMaskTouchMoved(x, y); };
    _mask->ended = [this](float x, float y) { onMaskTouchEnded(x, y); };
    _mask->to(&self).p(-1200, 20);
    _mask->bindTouch();
}

void Rolling::initData() {
    _ballSize = 1;
    _runDistance = 0;
    _resistance = _initResistance;
    _sayTimes = 0;
    _isPlaysit = false;
}

void Rolling::face(bool left) {
    SidePanda& self = pobo();
    self.flipX(left);
    if (left) {
        self.getBone(kRightBow).hide();
        self.getBone(kLeftBow).show();
    } else {
        self.getBone(kRightBow).show();
        self.getBone(kLeftBow).hide();
    }
}

std::function<void()> Rolling::ifHere(std::function<void(SidePanda&)> fn) {
    // Held weakly, so a pending step neither keeps her alive nor runs on a node that was destroyed
    // while something else still held it.
    std::weak_ptr<eng::Node> me = pobo().weak();
    return [me, fn = std::move(fn)] {
        auto n = me.lock();
        if (n && !n->isDestroyed()) fn(static_cast<SidePanda&>(*n));
    };
}

void Rolling::later(float t, std::function<void(SidePanda&)> fn) {
    Main* main = pobo()._main;
    if (!main) return;
    // On the main layer, so that the heroine's own stops leave it running.
    main->later(t, [step = ifHere(std::move(fn))](Main&) { step(); });
}

dv::TouchBegan Rolling::onMaskTouchBegan(float x, float y) {
    if (_lock) return false;
    SidePanda& self = pobo();
    // She still sits from a stage 3 release. Clearing the flag also makes a pending readyStand
    // timer do nothing, so the sound is not played twice.
    if (_isPlaysit) {
        _isPlaysit = false;
        if (!_sitSoundPling) dv::soundEffect::play("23726027");
    }
    if (_helloId) dv::soundEffect::soundSlow(_helloId, 0, 0.2, &self);
    if (self._main) self._main->rolling().cancelSnowBallGuide();
    _beginTouchPos = {x, y};
    _movePos = {0, 0};
    _beginPos = self.getPosition();
    runBall(_ballSize);
    // Cleared before runBallSound: if the previous play's timer is still pending, runBallSound
    // returns at once, and that timer restarts the sound only when _stopSound is false.
    _stopSound = false;
    runBallSound();
    pandaSound();
    if (_helloId) {
        dv::sound::stopSound(_helloId);
        _helloId = 0;
    }
    return true;
}

dv::TouchMoved Rolling::onMaskTouchMoved(float x, float /*y*/) {
    if (_lock) return dv::SIGN_TOUCH_MOVED_STOP;
    SidePanda& self = pobo();
    const eng::Vec2 previous = _movePos;
    // Stored before the range check, so finger travel outside her stretch is dropped instead of
    // being added to the ball in one jump on the way back.
    _movePos = {x - _beginTouchPos.x, 0};
    // Measured from the start of the touch, not from the last move: an offset of 300 puts her 300
    // away at resistance 1 but 100 away at resistance 3.
    const eng::Vec2 place{_beginPos.x + _movePos.x / _resistance, _beginPos.y};
    if (!(place.x > stretchLeft() && place.x < stretchRight())) return {};

    const bool left = previous.x > _movePos.x;
    face(left);
    const float shift = left ? -50.0f : 50.0f;

    // The stamp lies 180 right of and 145 above her origin, in the frame of the ground.
    if (auto ground = self._main ? self._main->_bg1_right.lock() : nullptr; eng::alive(ground)) {
        eng::Size s = ground->getContentSize();
        ground->eraseTexture({place.x - s.width / 2 + 180, place.y + s.height / 2});
    }
    self.setPosition(place);

    if (!eng::alive(_particle)) _particle = dv::P::burst("particle/gun.plist", &self, {200 + shift, 200}, 99, 1);

    if (snowballGrow(std::abs(previous.x - _movePos.x)) >= 1) {
        ballDone();
        return dv::SIGN_TOUCH_MOVED_STOP;
    }
    return {};
}

void Rolling::onMaskTouchEnded(float /*x*/, float /*y*/) {
    // A full ball has already locked the mask and stopped the sounds in ballDone, so its release
    // must not start a waiting pose.
    if (_lock) return;
    wait();
    if (Main* m = pobo()._main) m->rolling().snowBallGuide();
    stopRunSound();
    stopPandaSound();
}

// For ball 1, progress 0.5 gives scale 0.75 + 1.25 * 0.5 = 1.375, position (47.5, 27.5), stage 2
// and resistance 2. Progress is capped at 1, where the scale is 2 for ball 1 and 1.4 for ball 2.
float Rolling::snowballGrow(float d) {
    const size_t b = _ballIndex == 2 ? 1 : 0;
    _runDistance += d;
    const float p = _distance[b] > 0 ? std::min(1.0f, _runDistance / _distance[b]) : 1.0f;
    eng::Bone ball = pobo().getBone(kBallBone);
    ball.setScale(_initScale + _scaleNum[b] * p);
    ball.setPosition(_finalPos[b].x * p + _correctposx, _finalPos[b].y * p);

    // Exactly 0.4 keeps the stage it has.
    int stage = _ballSize;
    if (p > 0.7f) stage = 3;
    else if (p > 0.4f) stage = 2;
    else if (p < 0.4f) stage = 1;
    if (stage != _ballSize) {
        _ballSize = stage;
        runBall(stage);
    }
    _resistance = _initResistance + 2 * p;
    return p;
}

void Rolling::runBall(int stage) { pobo().play("spb_gxq" + std::to_string(stage), 0, 1); }

// The walk takes 2 seconds, the span that walkBackSound fills with footsteps. _runDistance and
// _ballSize keep their full-ball values until initData runs.
void Rolling::ballDone() {
    SidePanda& self = pobo();
    _lock = true;
    face(true);
    if (self._main) self._main->turnBack();
    walkBackSound();
    // Copied so that the throw two seconds later still refers to this ball, even if _ballIndex has
    // moved on.
    const int ball = _ballIndex;
    // The fallback equals kSpot in SidePanda.cpp and the one in finalRun; a change to one has to
    // reach the others.
    const eng::Vec2 spot = self._main ? self._main->_snowBallPos : eng::Vec2{162, -169};
    dv::A::line({dv::A::moveTo(2, spot), dv::A::fn(ifHere([ball](SidePanda& pobo) {
                     pobo.play("spb_reng", 0, 0);
                     dv::soundEffect::play(ball == 1 ? "23730020" : "23730021");
                     pobo.stopGasp();
                     pobo.stopReadyStand();
                     if (pobo._main) pobo._main->rolling().putSnowBall(ball);
                     eng::Bone bone = pobo.getBone(kBallBone);
                     bone.setScale(1);
                     bone.setPosition(pobo._correctposx, 0);
                     bone.setScale(pobo._initScale);
                 }))})
        .at(&self);
    stopRunSound();
    stopPandaSound();
}

void Rolling::wait() {
    const int s = _ballSize;
    pobo().play("spb_gxqdj" + std::to_string(s), 0, 0);
    // Both timers are stopped first because soundGasp and readyStand return early while theirs is
    // running; a new stage 3 pose thus gets fresh ones.
    stopGasp();
    stopReadyStand();
    if (s == 1) {
        sayHello();
    } else if (s == 2) {
        dv::soundEffect::play(_soundType2 ? "23730019" : "23730097");
        _soundType2 = !_soundType2;
    } else {
        dv::soundEffect::play(dv::N::random(1, 2) == 1 ? "23726025" : "23726026");
        // The flag lasts as long as the voice, so a quick second release does not lay another sit
        // sound over it; _soundType flips in either case.
        if (!_sitSoundPling) {
            _sitSoundPling = true;
            const std::string sit = _soundType ? "23730099" : "23730098";
            dv::soundEffect::play(sit);
            const double t = dv::soundVoice::getVoiceTime("sfx" + sit, 1);
            later(static_cast<float>(t), [](SidePanda& p) { p._sitSoundPling = false; });
        }
        _soundType = !_soundType;
        soundGasp();
        _isPlaysit = true;
        readyStand();
    }
}

// Speaks on the odd counted calls: 1, 3, 5. Calls during a greeting are not counted, and a
// greeting cut off by a touch still blocks new ones until its timer runs out.
void Rolling::sayHello() {
    if (_sayHelloing) return;
    ++_sayTimes;
    if (_sayTimes % 2 == 0) return;
    _helloId = dv::soundEffect::play("23730016");
    _sayHelloing = true;
    const double t = dv::soundVoice::getVoiceTime("sfx23730016", 2);
    later(static_cast<float>(t), [](SidePanda& p) {
        p._helloId = 0;
        p._sayHelloing = false;
    });
}

void Rolling::soundGasp() {
    if (_soundGasp.isRunning()) return;
    _soundGasp = pobo().performWithDelay([] { dv::soundEffect::play("23730017"); }, 0.3f);
}

void Rolling::stopGasp() { _soundGasp.stop(); }

// Takes effect only if the stage 3 clip lasts beyond 3.5 seconds, since the clip's end stops this
// timer in movementHandler; _isPlaysit then stays set for the next touch.
void Rolling::readyStand() {
    if (_readyStandAct.isRunning()) return;
    // A timer of the heroine: it goes with her.
    _readyStandAct = pobo().performWithDelay(
        [this] {
            if (!_isPlaysit) return;
            _isPlaysit = false;
            dv::soundEffect::play("23726027");
        },
        3.5f);
}

void Rolling::stopReadyStand() { _readyStandAct.stop(); }

// A nonzero _runSoundid means a play is under way. Its timer clears the id and calls this method
// again, which makes the loop.
void Rolling::runBallSound() {
    if (_runSoundid) return;
    _runSoundid = dv::soundEffect::play("23726024");
    const double t = dv::soundVoice::getVoiceTime("sfx23726024", 3);
    later(static_cast<float>(t), [](SidePanda& p) {
        p._runSoundid = 0;
        if (!p._stopSound) p.runBallSound();
    });
}

// Fades over half a second and leaves _runSoundid set; the pending timer clears it and, seeing
// _stopSound, does not restart.
void Rolling::stopRunSound() {
    _stopSound = true;
    if (_runSoundid) dv::soundEffect::soundSlow(_runSoundid, 0, 0.5, &pobo());
}

void Rolling::pandaSound() {
    if (_pandaSound) return;
    _pandaSound = true;
    _pandaSoundid = dv::soundEffect::play("23730018");
    const double t = dv::soundVoice::getVoiceTime("sfx23730018", 3);
    // The restart belongs to this play: after a stop and a new start within its length the
    // new sound keeps its own timer instead of being cut short by this one.
    pandaTimer_ = pobo().performWithDelay(
        [this] {
            if (!_pandaSound) return;
            dv::sound::stopSound(_pandaSoundid);
            _pandaSound = false;
            pandaSound();
        },
        static_cast<float>(t));
}

void Rolling::stopPandaSound() {
    if (!_pandaSound) return;
    pandaTimer_.stop();
    dv::sound::stopSound(_pandaSoundid);
    _pandaSoundid = 0;
    _pandaSound = false;
}

void Rolling::walkBackSound() {
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f}) later(t, [](SidePanda& p) { p.playWalkEffect(); });
    later(2.0f, [](SidePanda& p) { p.stopWalkEffect(); });
}

// The decoration begins when the 1.5 second walk has ended and she is hidden; the footsteps end
// earlier, at 0.6 seconds.
void Rolling::leave() {
    SidePanda& self = pobo();
    self.play("spb_zou", 0, 1);
    stopGasp();
    stopReadyStand();
    dv::A::line({dv::A::moveTo(1.5f, {dv::V::w_2() + 200, self.py()}), dv::A::hide(), dv::A::fn(ifHere([](SidePanda& p) {
                     if (p._main) p._main->decoration().createUI();
                 }))})
        .at(&self);
    later(0, [](SidePanda& p) { p.playWalkEffect(); });
    later(0.3f, [](SidePanda& p) { p.playWalkEffect(); });
    later(0.6f, [](SidePanda& p) { p.stopWalkEffect(); });
}

void Rolling::finalRun() {
    SidePanda& self = pobo();
    face(true);
    // The walk-off in leave() ends with her hidden, so she has to be shown before this run.
    self.show();
    self.play("spb_pao", 0, 1);
    const eng::Vec2 spot = self._main ? self._main->_snowBallPos : eng::Vec2{162, -169};
    dv::A::line({dv::A::moveTo(1, spot), dv::A::hide(), dv::A::fn(ifHere([](SidePanda& p) {
                     Main* m = p._main;
                     if (!m) return;
                     if (m->_frontPobo) {
                         m->_frontPobo->px(289).show().z(400);
                         m->_frontPobo->play("fpb_jili1_1");
                     }
                     dv::soundEffect::play("23730022");
                     m->ending().loadEnding();
                 }))})
        .at(&self);
    later(0.7f, [](SidePanda& p) { p.playWalkEffect(); });
    later(1.0f, [](SidePanda& p) { p.stopWalkEffect(); });
}

// The names must match those played by wait() and ballDone(); other clips end without effect here.
void Rolling::movementHandler(int type, const std::string& clip) {
    if (type != eng::Armature::kComplete) return;
    if (clip == "spb_gxqdj1" || clip == "spb_gxqdj2" || clip == "spb_gxqdj3") {
        pobo().play("spb_gxqhx", 0, 1);
        stopGasp();
        stopReadyStand();
    } else if (clip == "spb_reng") {
        if (Main* m = pobo()._main) m->rolling().putSnowBallFinish();
    }
}

}  // namespace snowman
