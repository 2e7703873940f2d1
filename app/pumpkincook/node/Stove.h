#pragma once
// The stove under the pot, with its light and its switch. The switch has three meanings:
// with the heat bar at or below 73 per cent a press lights an unlit fire or puts out a
// burning one; above 73 per cent any press finishes the cooking, at the press.
#include <memory>
#include <optional>
#include <string>

#include "engine/Action.h"
#include "framework/Node.h"

namespace pumpkincook {

class Main;
class Stove;

class Switch : public dv::Sprite {
public:
    Switch(Stove* stove, Main* layer);
    dv::TouchBegan onTouchBegan(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    Stove* _stove;  // the stove owns its switch
    Main* _layer;   // the main layer outlives both
    std::optional<eng::ActionHandle> _pressScale;
};

class Stove : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image = "pumpkincook/1.png";
    };
    explicit Stove(const Params& params);

    void buttonON();
    void buttonOFF();
    void loadFire();
    void removeFire();
    dv::TouchBegan onTouchBegan(float, float) override { return true; }

    Main* _layer;
    std::string _image;
    bool _fireOn = false;
    bool _isfirst = true;
    std::shared_ptr<dv::Sprite> _light;
    std::shared_ptr<Switch> _button;
    std::weak_ptr<dv::Sprite> _fire;
};

}  // namespace pumpkincook
