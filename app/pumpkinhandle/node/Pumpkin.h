#pragma once
// The whole pumpkin on the board. It jumps in when the play starts; a horizontal slash of
// more than 30 points opens it (its own touch, road a, or the main layer's swipe zone, road
// b); the lid pops off and the spoon comes. The spoon's scoops play its seeds; then the smoke
// hides it and the cutting kit takes over.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/Node.h"

namespace pumpkinhandle {

class Main;

class Pumpkin : public dv::SpriteTouch {
public:
    struct Params {
        Main* layer = nullptr;  // the main layer, which outlives the pumpkin
        std::string image;
        eng::Vec2 iniP;
    };
    explicit Pumpkin(const Params& params);

    // The jump onto the board; callback when it has landed.
    void actionIn(std::function<void()> callback);
    // The squash of the landing, about the bottom centre.
    void squash();
    void loadCutLine();
    void removeLine();
    // The lid pops off.
    void broken();
    void digSeed();
    void loadSmoke();

    // Road a. Touches are refused until the play has started.
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // A move of a slash, from either road: more than 30 points from `_beginp` opens the lid.
    void strokeMoved(float x, float y);

    Main* _layer;
    eng::Vec2 _iniP;
    std::string _image;
    bool _islock = false;
    float _beginp = 0;
    float _dis = 0;
    bool _isbroken = false;
    std::weak_ptr<dv::Sprite> _cutline;
    std::weak_ptr<dv::Sprite> _up;
    std::shared_ptr<dv::Sprite> _seed;
};

}  // namespace pumpkinhandle
