#pragma once
// A hot-spring egg: dragged from the sieve into the bowl, knocked three times until it
// cracks, peeled, dressed with soy sauce and sent flying to a bather's mouth. A touch on a
// transparent pixel is claimed without swallowing, so the egg beneath takes it.
#include <memory>
#include <string>

#include "app/therma/layer/MainLayer.h"
#include "engine/Action.h"
#include "framework/Node.h"

namespace therma {

// Picture frames of knock k (1 to 3) by egg type (1 light, 2 dark).
inline constexpr int kKnockFrames[2][3] = {{5, 5, 7}, {5, 5, 8}};

class Egg : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        eng::Vec2 iniP;
        float scaleNum = 0.9f;
        int type = 1;
    };
    explicit Egg(const Params& params);

    void onRender() override;
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // Whether the screen point lies in the popup.
    [[nodiscard]] bool detect(float x, float y) const;

    void backTo();
    void jumpToBowl();
    void loadSoysauce();
    // One knock; refused while the egg is locked or once it has had its three.
    void broken();
    void changeEgg(int index);
    void addSoysauce();
    void showfinish(int index);
    // The egg's own bounce (the kit's drop bounce without its busy flag).
    static void feedback(eng::Node* node, float strength = 1) { common::PublicMethod::bounce(node, strength); }

    MainRef _layer;
    eng::Vec2 _iniP;
    float _scaleNum;
    int _type;
    int _stage = 1;
    int _brokentime = 0;
    bool _isLock = false;
    bool _hasSwallows = false;
    int _posid = 0;
    std::weak_ptr<dv::Sprite> _soy;
    int _soytype = 1;
    std::weak_ptr<dv::Sprite> _shadow;
    bool _knockFinish = false;
    int _z = 0;

private:
    eng::ActionHandle _press;
};

}  // namespace therma
