#pragma once
// The small spoon of the feeding: dipped in the bowl it takes a spoonful to the seated
// heroine's mouth, four times.
#include "engine/Math.h"
#include "framework/Node.h"

namespace warmsoup {

class Main;

class Spoonmini : public dv::SpriteTouch {
public:
    static constexpr const char* kPicture = "warmsoup/smallspoon/part1/frame_1.png";

    struct Params {
        Main* main = nullptr;
        float initScale = 0.5f;
    };
    explicit Spoonmini(const Params& params);

    void enter();
    void leave();
    // From the dip point: the spoonful, then to the mouth.
    void scoopSoop();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    // A dip ends the touch, so a finger held down feeds one spoonful, not all of them.
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _main;  // the main layer owns the spoon
    float _initScale;
    bool _lock = true;
    int _times = 1;
    eng::Vec2 _touchBeginPos;
    eng::Vec2 _beginPos;
};

}  // namespace warmsoup
