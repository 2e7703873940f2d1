#pragma once
// The side heroine's part in the rolling of the snowballs: the touch mask that the child rubs,
// the growing ball bone, the waiting poses and their sounds, the walk to the throw, the
// walk-off after the head and the closing run of the ending. `SidePanda` derives from it next
// to its armature base; her render step calls renderRolling and her movement handler hands
// the clip ends on.
//
// The rubbing: the heroine follows the finger's sideways offset divided by the resistance,
// within her stretch of screen 2; each move erases a stamp of the snow ground and adds the
// finger's travel to the ball, which grows in three stages and makes her slower. A full ball
// ends the touch, pans back and is thrown onto the snowman.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Sound.h"

namespace snowman {

class SidePanda;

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

class Rolling {
public:
    static constexpr const char* kBallBone = "spb_xue8";

    // Part of the heroine's render step: the ball bone at its start and the touch mask.
    void renderRolling();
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
    // Faces left (flipped, left bow shown) or right (right bow shown).
    void face(bool left);

    bool _lock = true;
    int _ballIndex = 1;
    int _ballSize = 1;
    float _initScale = 0.75f;
    std::array<float, 2> _scaleNum{2 - 0.75f, 1.4f - 0.75f};
    std::array<eng::Vec2, 2> _finalPos{eng::Vec2{55, 55}, eng::Vec2{30, 30}};
    float _correctposx = 20;
    // The path that grows each ball to full size, set at render from the main layer's
    // `_ballEndPos`.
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
    SidePanda& pobo();
    // The ball is full: the walk to the throwing place and the throw.
    void ballDone();
    // fn on the heroine, only while she is still there.
    std::function<void()> ifHere(std::function<void(SidePanda&)> fn);
    // Runs fn after t seconds on the main layer, while the heroine is still there.
    void later(float t, std::function<void(SidePanda&)> fn);

    eng::ActionHandle pandaTimer_;
};

}  // namespace snowman
