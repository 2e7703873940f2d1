#pragma once
// A cabbage leaf. The child pulls it by a tap, by twisting it more than 40 degrees about the
// foot of the leaf, or by stretching it more than 300 points away from there; it then springs
// up and flies to its spot on the food plate.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;
class Vegetables;

// The landing spots on the plate by leaf id, in the holder's frame.
inline constexpr std::array<eng::Vec2, 5> kLeafSpots{{{-286, 139}, {-293, 120}, {-280, 188}, {-270, 176}, {-295, 150}}};

class Leaf : public dv::SpriteTouch {
public:
    static constexpr float kTwistLimit = 40;
    static constexpr float kStretchLimit = 300;

    struct Params {
        Vegetables* parent = nullptr;  // the cabbage outlives its leaves
        Main* main = nullptr;
        int id = 1;
    };
    explicit Leaf(const Params& p);

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    // The leaf comes off: it springs up, then goes to the plate.
    void click();
    void restore();
    void enterPlate();
    // The stretch of one move shows in the scale.
    void setVegetablesScale(float delta);
    [[nodiscard]] bool isRotateFinish() const;
    [[nodiscard]] bool isFinishHandler() const { return _allMoveDis > kStretchLimit; }

    // The screen point about which the finger is measured: the leaf's place in the holder.
    [[nodiscard]] eng::Vec2 pivot() const;

    Vegetables* _parent;
    Main* _main;
    int _id;
    bool _lock = false;
    bool _finish = false;
    float _allMoveDis = 0;
    float _exAngle = 0, _exDistance = 0;
};

}  // namespace warmsoupmake
