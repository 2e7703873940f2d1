#pragma once
// The side heroine's part in the rolling of the snowballs: the touch mask that the child rubs,
// the growing ball bone, the waiting poses and their sounds, the walk to the throw, the
// walk-off after the head and the closing run of the ending.
//
// A side heroine class derives from it next to its armature base and hands it what it needs:
//
//   class SidePanda : public common::BaseSidePobo, public Rolling<SidePanda> {
//   public:
//       void onRender() override { BaseSidePobo::onRender(); renderRolling(); }
//       void movementHandler(int type, const std::string& clip) override {
//           Rolling::movementHandler(type, clip);
//       }
//       void playWalkEffect();  void stopWalkEffect();   // the footsteps
//       Main* _main;                                      // the main layer
//   };
//
// The main layer (`_main`) offers `_snowBallPos`, `_ballEndPos`, `_bg1_right` (eraseTexture),
// `_frontPobo`, `turnBack`, `snowBallGuide`, `cancelSnowBallGuide`, `putSnowBall`,
// `putSnowBallFinish`, `createUI` and `loadEnding`. Places are in the stage frame that the
// heroine stands in; W and H are the design screen's size.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/armature/Armature.h"
#include "framework/A.h"
#include "framework/ColorNode.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace snowman {

// The rectangle the child rubs: it moves and scales with the heroine and hands its touches on.
class RollingMask : public dv::ColorNode {
public:
    RollingMask();
    std::function<dv::TouchBegan(float, float)> began;
    std::function<dv::TouchMoved(float, float)> moved;
    std::function<void(float, float)> ended;

    dv::TouchBegan onTouchBegan(float x, float y) override { return began ? began(x, y) : false; }
    dv::TouchMoved onTouchMoved(float x, float y) override { return moved ? moved(x, y) : dv::TouchMoved{}; }
    void onTouchEnded(float x, float y) override {
        if (ended) ended(x, y);
    }
};

template <class Pobo>
class Rolling {
public:
    // ---- the rolling ------------------------------------------------------------------------
    // Back to a small ball for the next ball (the ball index stays).
    void initData();
    dv::TouchBegan onMaskTouchBegan(float x, float y);
    dv::TouchMoved onMaskTouchMoved(float x, float y);
    void onMaskTouchEnded(float x, float y);
    // Adds a path step to the ball; returns the progress 0..1.
    float snowballGrow(float d);
    void runBall(int stage);
    // The waiting pose of a release and its sounds.
    void wait();
    void sayHello();
    void readyStand();
    void stopReadyStand();
    void soundGasp();
    void stopGasp();
    void runBallSound();
    void stopRunSound();
    void pandaSound();
    void stopPandaSound();
    void walkBackSound();
    // After the head: walks off and starts the decoration.
    void leave();
    // The ending: runs in, the front heroine cheers, the ending follows.
    void finalRun();
    // The clip ends the rolling reacts to: the waiting poses and the throw.
    void movementHandler(int type, const std::string& clip);

    // Part of the heroine's render step: the ball bone and the touch mask.
    void renderRolling();
    // Faces left (flipped, left bow shown) or right (right bow shown).
    void face(bool left);

    static constexpr const char* kBallBone = "spb_xue8";
    static constexpr const char* kRightBow = "spb_y_hdj";
    static constexpr const char* kLeftBow = "spb_z_hdj";

    bool _lock = true;
    int _ballIndex = 1;
    int _ballSize = 1;
    float _initScale = 0.75f;
    std::array<float, 2> _scaleNum{2 - 0.75f, 1.4f - 0.75f};
    std::array<eng::Vec2, 2> _finalPos{eng::Vec2{55, 55}, eng::Vec2{30, 30}};
    float _correctposx = 20;
    std::array<float, 2> _distance{};
    float _runDistance = 0;
    float _initResistance = 1.0f;
    float _resistance = 1.0f;
    bool _soundType = true;
    bool _soundType2 = true;
    int _sayTimes = 0;
    bool _isPlaysit = false;

    eng::Vec2 _beginTouchPos;
    eng::Vec2 _beginPos;
    eng::Vec2 _movePos;
    std::weak_ptr<eng::Node> _particle;
    dv::SoundHandle _runSoundid = 0;
    bool _stopSound = false;
    bool _pandaSound = false;
    dv::SoundHandle _pandaSoundid = 0;
    dv::SoundHandle _helloId = 0;
    bool _sayHelloing = false;
    bool _sitSoundPling = false;
    eng::ActionHandle _readyStandAct;
    eng::ActionHandle _soundGasp;
    std::shared_ptr<RollingMask> _mask;

private:
    Pobo& pobo() { return static_cast<Pobo&>(*this); }
    // The main layer, as a node to run timers on.
    eng::Node* layer() { return pobo()._main; }
    // The ball is full: the walk to the throwing place and the throw.
    void ballDone();
    // Runs fn on the main layer after t seconds, while the heroine is there.
    void later(float t, std::function<void(Pobo&)> fn);
    float stageRight() const { return dv::V::w() + dv::V::w_2() - 300; }
    float stageLeft() const { return dv::V::w_2() + 200 - 131 - 50; }

    eng::ActionHandle pandaTimer_;
};

// ---- implementation -----------------------------------------------------------------------

template <class Pobo>
void Rolling<Pobo>::renderRolling() {
    auto& self = pobo();
    const auto& end = self._main->_ballEndPos;
    _distance = {4 * (end[0].x - self._main->_snowBallPos.x), 4 * (end[1].x - self._main->_snowBallPos.x)};
    eng::Bone ball = self.getBone(kBallBone);
    ball.setPosition(_correctposx, 0);
    ball.setScale(_initScale);

    _mask = std::make_shared<RollingMask>();
    _mask->began = [this](float x, float y) { return onMaskTouchBegan(x, y); };
    _mask->moved = [this](float x, float y) { return onMaskTouchMoved(x, y); };
    _mask->ended = [this](float x, float y) { onMaskTouchEnded(x, y); };
    _mask->to(&self).p(-1200, 20);
    _mask->bindTouch();
}

template <class Pobo>
void Rolling<Pobo>::initData() {
    _ballSize = 1;
    _runDistance = 0;
    _resistance = _initResistance;
    _sayTimes = 0;
    _isPlaysit = false;
}

template <class Pobo>
void Rolling<Pobo>::face(bool left) {
    auto& self = pobo();
    self.flipX(left);
    eng::Bone right = self.getBone(kRightBow), leftBow = self.getBone(kLeftBow);
    if (left) {
        right.hide();
        leftBow.show();
    } else {
        right.show();
        leftBow.hide();
    }
}

template <class Pobo>
void Rolling<Pobo>::later(float t, std::function<void(Pobo&)> fn) {
    eng::Node* main = layer();
    if (!main) return;
    std::weak_ptr<eng::Node> me = pobo().weak();
    main->performWithDelay(
        [me, fn = std::move(fn)] {
            auto n = me.lock();
            if (n && !n->isDestroyed()) fn(static_cast<Pobo&>(*n));
        },
        t);
}

template <class Pobo>
dv::TouchBegan Rolling<Pobo>::onMaskTouchBegan(float x, float y) {
    if (_lock) return false;
    if (_isPlaysit) {
        _isPlaysit = false;
        if (!_sitSoundPling) dv::soundEffect::play("23726027");
    }
    if (_helloId) dv::soundEffect::soundSlow(_helloId, 0, 0.2, &pobo());
    pobo()._main->cancelSnowBallGuide();
    _beginTouchPos = {x, y};
    _movePos = {0, 0};
    _beginPos = pobo().getPosition();
    runBall(_ballSize);
    _stopSound = false;
    runBallSound();
    pandaSound();
    if (_helloId) {
        dv::sound::stopSound(_helloId);
        _helloId = 0;
    }
    return true;
}

template <class Pobo>
dv::TouchMoved Rolling<Pobo>::onMaskTouchMoved(float x, float /*y*/) {
    if (_lock) return dv::SIGN_TOUCH_MOVED_STOP;
    auto& self = pobo();
    eng::Vec2 previous = _movePos;
    _movePos = {x - _beginTouchPos.x, 0};
    eng::Vec2 place{_beginPos.x + _movePos.x / _resistance, _beginPos.y};
    if (!(place.x > stageLeft() && place.x < stageRight())) return {};

    bool left = previous.x > _movePos.x;
    face(left);
    float shift = left ? -50.0f : 50.0f;

    // The stamp lies 180 right of and 145 above her origin, in the frame of the ground.
    auto& ground = self._main->_bg1_right;
    if (ground) {
        eng::Size s = ground->getContentSize();
        ground->eraseTexture({place.x - s.width / 2 + 180, place.y + s.height / 2});
    }
    self.setPosition(place);

    if (!eng::alive(_particle)) {
        auto particle = dv::P::newParticle("particle/gun.plist", 200 + shift, 200);
        particle->to(&self, 99);
        _particle = particle;
        particle->performWithDelay(
            [w = std::weak_ptr<eng::Node>(particle)] {
                if (auto n = w.lock()) n->removeFromParent(true);
            },
            1);
    }

    if (snowballGrow(std::abs(previous.x - _movePos.x)) >= 1) {
        ballDone();
        return dv::SIGN_TOUCH_MOVED_STOP;
    }
    return {};
}

template <class Pobo>
void Rolling<Pobo>::onMaskTouchEnded(float /*x*/, float /*y*/) {
    if (_lock) return;
    wait();
    pobo()._main->snowBallGuide();
    stopRunSound();
    stopPandaSound();
}

template <class Pobo>
float Rolling<Pobo>::snowballGrow(float d) {
    size_t b = _ballIndex == 2 ? 1 : 0;
    _runDistance += d;
    float p = _distance[b] > 0 ? std::min(1.0f, _runDistance / _distance[b]) : 1.0f;
    eng::Bone ball = pobo().getBone(kBallBone);
    ball.setScale(_initScale + _scaleNum[b] * p);
    ball.setPosition(_finalPos[b].x * p + _correctposx, _finalPos[b].y * p);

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

template <class Pobo>
void Rolling<Pobo>::runBall(int stage) {
    pobo().play("spb_gxq" + std::to_string(stage), 0, 1);
}

template <class Pobo>
void Rolling<Pobo>::ballDone() {
    auto& self = pobo();
    _lock = true;
    face(true);
    self._main->turnBack();
    walkBackSound();
    int ball = _ballIndex;
    std::weak_ptr<eng::Node> me = self.weak();
    dv::A::line({dv::A::moveTo(2, self._main->_snowBallPos), dv::A::fn([me, ball] {
                     auto n = me.lock();
                     if (!n || n->isDestroyed()) return;
                     auto& pobo = static_cast<Pobo&>(*n);
                     pobo.play("spb_reng", 0, 0);
                     dv::soundEffect::play(ball == 1 ? "23730020" : "23730021");
                     pobo.stopGasp();
                     pobo.stopReadyStand();
                     pobo._main->putSnowBall(ball);
                     eng::Bone bone = pobo.getBone(kBallBone);
                     bone.setScale(1);
                     bone.setPosition(pobo._correctposx, 0);
                     bone.setScale(pobo._initScale);
                 })})
        .at(&self);
    stopRunSound();
    stopPandaSound();
}

template <class Pobo>
void Rolling<Pobo>::wait() {
    int s = _ballSize;
    pobo().play("spb_gxqdj" + std::to_string(s), 0, 0);
    stopGasp();
    stopReadyStand();
    if (s == 1) {
        sayHello();
    } else if (s == 2) {
        dv::soundEffect::play(_soundType2 ? "23730019" : "23730097");
        _soundType2 = !_soundType2;
    } else {
        dv::soundEffect::play(dv::N::random(1, 2) == 1 ? "23726025" : "23726026");
        if (!_sitSoundPling) {
            _sitSoundPling = true;
            const char* sit = _soundType ? "23730099" : "23730098";
            dv::soundEffect::play(sit);
            double t = dv::soundVoice::getVoiceTime(std::string("sfx") + sit, 1);
            later(static_cast<float>(t), [](Pobo& p) { p._sitSoundPling = false; });
        }
        _soundType = !_soundType;
        soundGasp();
        _isPlaysit = true;
        readyStand();
    }
}

template <class Pobo>
void Rolling<Pobo>::sayHello() {
    if (_sayHelloing) return;
    ++_sayTimes;
    if (_sayTimes % 2 == 1) {
        _helloId = dv::soundEffect::play("23730016");
        _sayHelloing = true;
        double t = dv::soundVoice::getVoiceTime("sfx23730016", 2);
        later(static_cast<float>(t), [](Pobo& p) {
            p._helloId = 0;
            p._sayHelloing = false;
        });
    }
}

template <class Pobo>
void Rolling<Pobo>::soundGasp() {
    if (_soundGasp.isRunning()) return;
    _soundGasp = pobo().performWithDelay([] { dv::soundEffect::play("23730017"); }, 0.3f);
}

template <class Pobo>
void Rolling<Pobo>::stopGasp() {
    _soundGasp.stop();
}

template <class Pobo>
void Rolling<Pobo>::readyStand() {
    if (_readyStandAct.isRunning()) return;
    _readyStandAct = pobo().performWithDelay(
        [this] {
            if (!_isPlaysit) return;
            _isPlaysit = false;
            dv::soundEffect::play("23726027");
        },
        3.5f);
}

template <class Pobo>
void Rolling<Pobo>::stopReadyStand() {
    _readyStandAct.stop();
}

template <class Pobo>
void Rolling<Pobo>::runBallSound() {
    if (_runSoundid) return;
    _runSoundid = dv::soundEffect::play("23726024");
    double t = dv::soundVoice::getVoiceTime("sfx23726024", 3);
    later(static_cast<float>(t), [](Pobo& p) {
        p._runSoundid = 0;
        if (!p._stopSound) p.runBallSound();
    });
}

template <class Pobo>
void Rolling<Pobo>::stopRunSound() {
    _stopSound = true;
    if (_runSoundid) dv::soundEffect::soundSlow(_runSoundid, 0, 0.5, &pobo());
}

template <class Pobo>
void Rolling<Pobo>::pandaSound() {
    if (_pandaSound) return;
    _pandaSound = true;
    _pandaSoundid = dv::soundEffect::play("23730018");
    double t = dv::soundVoice::getVoiceTime("sfx23730018", 3);
    // The restart belongs to this play: a stop and a new start within its length start
    // their own timer instead of cutting the new sound short.
    pandaTimer_ = pobo().performWithDelay(
        [this] {
            if (!_pandaSound) return;
            dv::sound::stopSound(_pandaSoundid);
            _pandaSound = false;
            pandaSound();
        },
        static_cast<float>(t));
}

template <class Pobo>
void Rolling<Pobo>::stopPandaSound() {
    if (!_pandaSound) return;
    pandaTimer_.stop();
    dv::sound::stopSound(_pandaSoundid);
    _pandaSoundid = 0;
    _pandaSound = false;
}

template <class Pobo>
void Rolling<Pobo>::walkBackSound() {
    for (float t : {0.0f, 0.5f, 1.0f, 1.5f}) later(t, [](Pobo& p) { p.playWalkEffect(); });
    later(2.0f, [](Pobo& p) { p.stopWalkEffect(); });
}

template <class Pobo>
void Rolling<Pobo>::leave() {
    auto& self = pobo();
    self.play("spb_zou", 0, 1);
    stopGasp();
    stopReadyStand();
    std::weak_ptr<eng::Node> me = self.weak();
    dv::A::line({dv::A::moveTo(1.5f, {dv::V::w_2() + 200, self.py()}), dv::A::hide(), dv::A::fn([me] {
                     auto n = me.lock();
                     if (n && !n->isDestroyed()) static_cast<Pobo&>(*n)._main->createUI();
                 })})
        .at(&self);
    later(0, [](Pobo& p) { p.playWalkEffect(); });
    later(0.3f, [](Pobo& p) { p.playWalkEffect(); });
    later(0.6f, [](Pobo& p) { p.stopWalkEffect(); });
}

template <class Pobo>
void Rolling<Pobo>::finalRun() {
    auto& self = pobo();
    face(true);
    self.show();
    self.play("spb_pao", 0, 1);
    std::weak_ptr<eng::Node> me = self.weak();
    dv::A::line({dv::A::moveTo(1, self._main->_snowBallPos), dv::A::hide(), dv::A::fn([me] {
                     auto n = me.lock();
                     if (!n || n->isDestroyed()) return;
                     auto* main = static_cast<Pobo&>(*n)._main;
                     if (auto& front = main->_frontPobo) {
                         front->px(289).show().z(400);
                         front->play("fpb_jili1_1", 0, 1);
                     }
                     dv::soundEffect::play("23730022");
                     main->loadEnding();
                 })})
        .at(&self);
    later(0.7f, [](Pobo& p) { p.playWalkEffect(); });
    later(1.0f, [](Pobo& p) { p.stopWalkEffect(); });
}

template <class Pobo>
void Rolling<Pobo>::movementHandler(int type, const std::string& clip) {
    if (type != eng::Armature::kComplete) return;
    if (clip == "spb_gxqdj1" || clip == "spb_gxqdj2" || clip == "spb_gxqdj3") {
        pobo().play("spb_gxqhx", 0, 1);
        stopGasp();
        stopReadyStand();
    } else if (clip == "spb_reng") {
        pobo()._main->putSnowBallFinish();
    }
}

}  // namespace snowman
