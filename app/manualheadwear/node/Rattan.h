#pragma once
// A loose rattan on the plate. Dragged into the drop zone over the head it jumps onto its
// dashed line on the model and stays there; elsewhere it jumps back to the plate, where it
// can be picked up again at any moment, also during that jump.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/Node.h"

namespace manualheadwear {

class Main;

struct RattanParams {
    Main* layer = nullptr;
    std::string image = {};
    int id = 1;
    eng::Vec2 iniP = {};
};

struct RattanPlace {
    eng::Vec2 plate;  // in the plate's space
    float plateTurn;
    float modelTurn;
};
[[nodiscard]] const RattanPlace& rattanPlace(int id);

class Rattan : public dv::Sprite {
public:
    explicit Rattan(const RattanParams& params);

    void onRender() override;

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

    void showLine();
    void hideLine();
    void jumpToModel();
    void backToIniP();
    [[nodiscard]] bool detect(eng::Vec2 p) const;
    // An accepted pick-up: whatever it was doing (the jump home with its tail) stops, and it
    // comes up to the layer where it is.
    void pickUp();

    Main* _layer;  // the layer owns the plate and the model, and so the rattan
    eng::Vec2 _iniP;
    std::string _image;
    int _id;
    bool _touchLock = false;
    // On the model, for good.
    bool _onModel = false;
    std::shared_ptr<dv::Sprite> _shadow;
};

}  // namespace manualheadwear
