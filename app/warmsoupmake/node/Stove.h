#pragma once
// The stove under the pot. `loadFire` turns its switch on and lights the flame on the view
// node, whose sound the main layer plays (subsectionEffect(2)); `removeFire`, run when the
// stirring spoon has left, turns the switch off, stops the pot's boiling, lets the flame die
// and then calls the main layer's soupFinish. The child never works the switch: the stove
// only takes the touches that land on it.
#include <memory>
#include <string>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Stove : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit Stove(const Params& params);

    void loadFire();
    void removeFire();
    void buttonON();
    void buttonOFF();

    dv::TouchBegan onTouchBegan(float x, float y) override;

    Main* _layer;  // the main layer outlives the stove
    std::string _image;
    bool _fireOn = false;
    std::shared_ptr<dv::Sprite> _light;
    std::shared_ptr<dv::Sprite> _button;
    std::weak_ptr<dv::Sprite> _fire;
};

}  // namespace warmsoupmake
