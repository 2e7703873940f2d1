#pragma once
// The combine harvester: an armature that only moves forward under the finger, 3.2 points per
// accepted move event. Four animation states (standby, idling, driving, harvesting), a
// particle at its cutter while it harvests, two at its wheels, and an invisible pad that
// widens the area where a drag can start.
#include <memory>
#include <string>

#include "framework/Armature.h"
#include "framework/Node.h"
#include "framework/P.h"

namespace farmlandharvest {

class Main;

class Harvester : public dv::ArmatureTouch {
public:
    static constexpr float kStep = 3.2f;

    struct Params {
        std::string file, armatureName, animName;
        Main* main = nullptr;
    };
    explicit Harvester(const Params& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void movementHandler(int type, const std::string& clip) override;

    // Locking in the middle of a drag ends that drag: its later moves and its release reach
    // no handler, so only a new touch drives again.
    void setLock(bool lock);

    void harvesterStandby();
    void harvesterBreath();
    void harvesterStart();
    void harvesterRice();
    void particleAdd();
    void particleRemove();
    void tyreParticle();
    void tyreParticleShow();
    void tyreParticleHide();
    void loadTouchBtn();

    [[nodiscard]] Main* main() const;

    eng::Node::Weak _main;
    eng::Vec2 _beginTouchPos;
    int _state = 0;
    bool _lock = true;
    std::weak_ptr<dv::Particle> _mparticle;
    std::weak_ptr<dv::Particle> _tyre1, _tyre2;
    std::weak_ptr<dv::Sprite> _touchBtn;
};

}  // namespace farmlandharvest
