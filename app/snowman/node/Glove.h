#pragma once
// One glove of the gloves popup: it enters from the right, is dragged onto the current
// hand's outline and is worn there; a miss flies it back to its rest point.
#include "framework/Node.h"

namespace snowman {

class Glovewindows;

struct GloveParams {
    Glovewindows* main = nullptr;
    int index = 1;
    eng::Vec2 startPos;  // rest point
    eng::Vec2 enterPos;  // entry point
};

class Glove : public dv::SpriteTouch {
public:
    explicit Glove(const GloveParams& params);
    void onRender() override;

    void enter();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Glovewindows* _main;
    int _index;
    eng::Vec2 _startPoint;
    eng::Vec2 _enterPos;
    bool _lock = true;
    eng::Vec2 _beginTouchPos;
    eng::Vec2 _beginPos;
};

}  // namespace snowman
