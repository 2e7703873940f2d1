#pragma once
// The plate of five raw pumpkin pieces (class "Cloud"). It slides in and pulses; dropped with
// the finger in the drop zone it jumps into the pot and rattles, and the pot brings its lid.
// While cooking its pieces jiggle and turn cooked; at the finish it is shown large in the
// middle of the darkened screen and the scene enters "pumpkinmake" 2 s later.
#include <memory>
#include <string>
#include <vector>

#include "app/pumpkinhandle/node/Kitchen.h"
#include "engine/Math.h"
#include "framework/A.h"
#include "framework/Node.h"

namespace pumpkincook {

class Main;

// The landing rattle of the plate and of the lid.
[[nodiscard]] dv::Step landingRattle();

class Cloud : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image = "pumpkincook/plate.png";
        eng::Vec2 iniP;
    };
    explicit Cloud(const Params& params);

    void actionIn();
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // Whether the finger's point lies in the drop zone.
    [[nodiscard]] bool detect(eng::Vec2 finger) const;
    void jumpToPot();
    void backToIniP();
    void shake();
    void foodShake();
    void foodActCooking();
    void stopFoodActCooking();
    void changeFoodState();
    void showInCenter();

    Main* _layer;
    eng::Vec2 _iniP;
    bool _isLock = true;
    int _phase = 1;
    bool _haschange = false;
    std::vector<std::shared_ptr<pumpkinhandle::Block>> _foodTab;
};

}  // namespace pumpkincook
