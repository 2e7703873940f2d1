#pragma once
// The sliceable pumpkin handed to the cutting kit: a transparent node that builds the
// textured physics pumpkin of "pumpkinhandle/4.png" in the main layer's world, marks every
// split with a particle and a sound, and, once the cutting is over, gathers all pieces into
// one invisible pile that the child drags; let go anywhere, the pile jumps onto the plate.
#include <functional>
#include <memory>
#include <string>

#include "app/common/layer/CutFruitLayer.h"
#include "engine/physics/PolygonSprite.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace pumpkinhandle {

class Main;

// The shape file and the body in it that outline the pumpkin.
inline constexpr const char* kShapeFile = "physics/pumpkin.plist";
inline constexpr const char* kShapeBody = "pumpkin";

// The pile of pieces: an invisible rectangle whose touch handlers the sliceable pumpkin sets.
class Pile : public dv::ColorNode {
public:
    Pile();
    dv::TouchBegan onTouchBegan(float x, float y) override { return began ? began(x, y) : dv::TouchBegan(false); }
    dv::TouchMoved onTouchMoved(float x, float y) override { return moved ? moved(x, y) : dv::TouchMoved{}; }
    void onTouchEnded(float x, float y) override {
        if (ended) ended(x, y);
    }
    std::function<dv::TouchBegan(float, float)> began;
    std::function<dv::TouchMoved(float, float)> moved;
    std::function<void(float, float)> ended;
};

class Cutfruit : public dv::Sprite, public common::CutFood {
public:
    struct Params {
        Main* layer = nullptr;  // the main layer, which outlives the node
        std::string image;
    };
    explicit Cutfruit(const Params& params);

    void onRender() override;
    // The physics pumpkin; without an outline in the shape file, an error and no body.
    void createBody();
    void loadParticle(float x, float y) override;
    // 0.5 s later: the pile, and the pieces into it.
    void destrybodyFruit() override;
    void loadFruitNode();
    void bindMaskTouch(Pile* node);
    // Every dynamic body with a sprite goes; its sprite moves into the pile in place. Nothing
    // when the world has gone (the scene is leaving).
    void collectIncision();
    void loadFruitOnDish();

    Main* _layer;
    std::string _image;
    std::shared_ptr<eng::PolygonSprite> _fruit;
    std::weak_ptr<Pile> _fruitNode;
};

}  // namespace pumpkinhandle
