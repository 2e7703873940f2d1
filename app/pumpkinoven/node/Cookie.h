#pragma once
// A pie slice on the plate. Dragged into the heroine's mouth zone it flies to her mouth as
// soon as the finger gets there; let go anywhere else it jumps back to its spot.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/Node.h"

namespace pumpkinoven {

class Main;

class Cookie : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        eng::Vec2 iniP;
    };
    explicit Cookie(const Params& params);

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // The point, in the heroine's space, inside her mouth zone.
    [[nodiscard]] bool detect(float x, float y) const;
    void backToIniP();
    void jumpToMouth();

    Main* _layer;  // the main layer outlives the slice
    eng::Vec2 _iniP;
    bool _isLock = false;
    bool _haddetect = false;
};

}  // namespace pumpkinoven
