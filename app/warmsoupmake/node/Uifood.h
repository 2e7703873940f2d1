#pragma once
// A food of the menu. A touch takes it: the item hides, a full-size copy hangs at the finger,
// the menu leaves, and wherever the finger is lifted the copy jumps onto the chopping board,
// where the main layer starts that food.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;
class Ui;

struct FoodRow {
    const char* word;      // the picture is "warmsoupmake/UI/" + word + ".png"
    float menuScale;
    eng::Vec2 dragOffset;  // from the finger
    float landing;         // below the board's centre
    const char* landSound;
};

// By food id - 1: cabbage, corn, meat, potato.
inline constexpr std::array<FoodRow, 4> kFoods{{
    {"vegetables", 0.5f, {0, -100}, 125, "23728002"},
    {"corn", 0.6f, {0, -100}, 110, "23728002"},
    {"meat", 0.5f, {0, -100}, 102, "23728013"},
    {"potato", 0.6f, {-100, 0}, 80, "23728002"},
}};

[[nodiscard]] const FoodRow* foodRow(int id);

class Uifood : public dv::SpriteTouch {
public:
    struct Params {
        Ui* parent = nullptr;  // the panel outlives its items
        Main* main = nullptr;
        int id = 1;
    };
    explicit Uifood(const Params& p);

    void onRender() override;

    // Hides the item and makes the copy at the finger.
    void click(float x, float y);
    void createNewNode(float x, float y);

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    [[nodiscard]] const FoodRow& row() const;

    Ui* _parent;
    Main* _main;
    int _typeId;
    std::string _path;
    eng::Vec2 _movePos;
    std::shared_ptr<eng::Node> _food;
};

}  // namespace warmsoupmake
