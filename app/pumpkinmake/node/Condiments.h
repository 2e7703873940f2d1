#pragma once
// A sprinkle bottle. Held with its nozzle over the mould's sprinkle zone it tips and shakes;
// every move of the finger then lets three sprinkles fall (at most one batch per 0.03 s, one
// sound per 0.3 s). Let go, it jumps back into the panel. `out` sends it away for good.
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/Sound.h"

namespace pumpkinmake {

class Main;

class Condiments : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        int id = 1;
        eng::Vec2 iniP;
    };
    explicit Condiments(const Params& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    // The nozzle marker over the sprinkle zone.
    [[nodiscard]] bool detect() const;
    void backToIniP();
    void fall();
    void bottleAction();
    void loaIcing();
    void playIcingSound();
    void out();

    [[nodiscard]] float icingScale() const;

    Main* _layer;  // the main layer outlives the bottle
    int _id;
    std::string _image;
    eng::Vec2 _iniP;
    bool _isLock = false;
    std::shared_ptr<dv::Sprite> _shadow;
    std::shared_ptr<dv::Sprite> _node;
    bool _rotate = false;
    bool _isfall = false;
    bool _sound = false;
    // Set by out(): the bottle is leaving, so a touch end no longer puts it back.
    bool _isout = false;
    eng::ActionHandle _tipAct, _frameLoop, _shakeLoop;
};

}  // namespace pumpkinmake
