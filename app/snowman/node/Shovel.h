#pragma once
// The shovel: dragged onto the blinking pat frame on the drift, twice.
#include <memory>

#include "framework/Node.h"

namespace snowman {

class Main;

class Shovel : public dv::SpriteTouch {
public:
    explicit Shovel(Main* main);
    void onRender() override;

    void enter();
    void leave();
    // One pat on the drift.
    void tick();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _main;
    std::shared_ptr<dv::Sprite> _frameImg;
    bool _lock = true;
    int _index = 1;
    eng::Vec2 _beginTouchPos;
    eng::Vec2 _beginPos;
};

}  // namespace snowman
