#pragma once
// The soy-sauce bottle: it slides in, is dragged over the bowl twice (each pour dresses one
// egg, the first fills the bowl too) and leaves; then the eggs fly to the bathers.
#include <string>

#include "app/therma/layer/MainLayer.h"
#include "framework/Node.h"

namespace therma {

class Soysauce : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        eng::Vec2 iniP;
    };
    explicit Soysauce(const Params& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // Whether the screen point lies over the bowl.
    [[nodiscard]] bool detect(float x, float y) const;

    void actionIn();
    void toFall();
    void loadLiquid();
    void eggAddSoy();
    void bowlAddSoy();
    void out();
    void backTo();

    MainRef _layer;
    eng::Vec2 _iniP;
    int _count = 0;
    bool _hasAD = true;
    bool _isLock = false;
    bool _hasfall = false;

private:
    eng::Vec2 _pourAt;  // the bowl's screen point when the pour began
};

}  // namespace therma
