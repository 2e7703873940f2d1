#pragma once
// A colour rectangle whose touch handlers its owner sets: the corn's full-screen touch area
// and the draggable group of cut pieces. An unset handler refuses the touch or does nothing.
#include <functional>
#include <memory>

#include "framework/ColorNode.h"
#include "framework/U.h"

namespace warmsoupmake {

class TouchMask : public dv::ColorNode {
public:
    // A rectangle as U::loadNodeMask makes it (centred on its position), not yet bound.
    static std::shared_ptr<TouchMask> create(const dv::U::MaskParams& params);

    dv::TouchBegan onTouchBegan(float x, float y) override { return began ? began(x, y) : dv::TouchBegan(false); }
    dv::TouchMoved onTouchMoved(float x, float y) override { return moved ? moved(x, y) : dv::TouchMoved{}; }
    void onTouchEnded(float x, float y) override {
        if (ended) ended(x, y);
    }

    std::function<dv::TouchBegan(float, float)> began;
    std::function<dv::TouchMoved(float, float)> moved;
    std::function<void(float, float)> ended;
};

}  // namespace warmsoupmake
