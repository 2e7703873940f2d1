#pragma once
// The ladle: dragged on the zoomed serving layer, it scoops from the pot and pours into the
// bowl, three times.
#include "engine/Math.h"
#include "framework/Node.h"

namespace warmsoup {

class Main;

class Spoon : public dv::SpriteTouch {
public:
    static constexpr const char* kPicture = "warmsoup/bigspoon/scoop/frame_1.png";

    struct Params {
        Main* main = nullptr;
        float initScale = 0.5f;
    };
    explicit Spoon(const Params& params);

    [[nodiscard]] bool isTouchCascadeDetected() const override { return true; }

    // Slides in to the rest point, then unlocks and pulses.
    void enter();
    void scoopSoup();
    void fallSoup();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _main;  // the main layer owns the ladle
    float _initScale;
    bool _lock = true;
    bool _isScoop = true;
    int _times = 1;
    eng::Vec2 _touchBeginPos;
    eng::Vec2 _beginPos;
};

}  // namespace warmsoup
