#pragma once
// The sun of the drying: it breathes until a touch makes it shine (turning, two pulsing rays,
// its particle, the drying sound); the drying bar decides when it stops.
#include <array>
#include <memory>
#include <string>

#include "framework/Armature.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace farmlandharvest {

class Main;

class Sunsprite : public dv::ArmatureTouch {
public:
    struct Params {
        std::string file, armatureName, animName;
        Main* layer = nullptr;
    };
    explicit Sunsprite(const Params& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    void loadSunshine();
    void showShines();
    void sunActions(eng::Node* ray);
    void hideSunshine();
    void sunParticle();
    void hideSunParticle();
    void sunEffect();
    void stopSunshines();
    void sunOut();

    [[nodiscard]] Main* main() const;

    eng::Node::Weak _layer;
    bool _canTouch = false;
    bool _inTouch = false;
    std::array<std::shared_ptr<dv::Sprite>, 2> _sunshines;
    std::weak_ptr<dv::Particle> _mparticle;
    dv::SoundHandle _soundId = 0;
};

}  // namespace farmlandharvest
