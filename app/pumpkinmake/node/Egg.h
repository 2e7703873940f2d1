#pragma once
// The egg: dragged onto the bowl's drop zone, it cracks over the bowl at once, its yolk
// falls in and it slides away; the whisk comes next.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/Armature.h"
#include "framework/Node.h"

namespace pumpkinmake {

class Main;

class Egg : public dv::ArmatureTouch {
public:
    struct Params {
        Main* layer = nullptr;
        std::string file;
        std::string armatureName;
        eng::Vec2 iniP;
    };
    explicit Egg(const Params& params);

    void onRender() override;
    [[nodiscard]] bool detect(float x, float y) const;
    void backToIniP();
    void broken();
    void eggOut();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Main* _layer;  // the main layer outlives the egg
    eng::Vec2 _iniP;
    bool isLock = false;
    bool _hasdetect = false;
    std::shared_ptr<dv::Sprite> _shadow;
    std::weak_ptr<dv::Sprite> plate;
};

}  // namespace pumpkinmake
