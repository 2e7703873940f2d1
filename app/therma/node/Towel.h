#pragma once
// A towel in the popup, folded in four swipes: up or down twice, then right or left twice.
// One fold per touch; the towel waits for a fold's frames before it takes the next touch.
#include <array>
#include <string>

#include "app/therma/layer/MainLayer.h"
#include "framework/Node.h"

namespace therma {

// One fold: the axis it is swiped along, its effects, its frames and its hint.
struct Fold {
    bool vertical;
    const char* effectPlus;   // up, or right
    const char* effectMinus;  // down, or left
    int firstFrame, lastFrame;
    eng::Vec2 hintStart;      // from the towel
    eng::Vec2 hintSlide;
};
inline constexpr std::array<Fold, 4> kFolds{{
    {true, "23727010", "23727011", 1, 5, {10, -150}, {0, 250}},
    {true, "23727010", "23727011", 6, 8, {10, 150}, {0, -250}},
    {false, "23727012", "23727013", 9, 14, {-180, 0}, {150, 0}},
    {false, "23727012", "23727013", 15, 20, {230, 30}, {-150, 0}},
}};
// More than this many points along the fold's axis makes a fold.
inline constexpr float kFoldSwipe = 30;

class Towel : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Towel(const Params& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    // Folds when the swipe from the touch's start is long enough along the fold's axis.
    bool judge(eng::Vec2 displacement);
    void foldTowel();
    void loadGuide();
    void out();
    void showfinish(int n);

    MainRef _layer;
    std::string _image;
    int _stage = 1;
    bool _isLock = false;
    eng::Vec2 _touchPre;
    bool _rowing = false;
};

}  // namespace therma
