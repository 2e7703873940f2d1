#pragma once
// One bath item of the bar: petals (1), herbs (2) or milk (3). Dragged onto the pool once the
// pan's wait is over, its contents go into the water and the pool takes its colour; dropped
// elsewhere it flies home.
#include <memory>
#include <string>
#include <vector>

#include "app/therma/layer/MainLayer.h"
#include "framework/Node.h"

namespace therma {

class UI;

// A petal or a herb: its first picture and kind (petals 1 or 2, herbs 1 to 9), and whether
// it floats already.
class Piece : public dv::Sprite {
public:
    Piece(const std::string& file, int id) : Sprite(file), _imgName(file), _id(id) { setClassName("Piece"); }
    std::string _imgName;
    int _id;
    bool isrun = false;
};

class Item : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
        int id = 1;
        eng::Vec2 iniP;
    };
    explicit Item(const Params& params);

    void onRender() override;
    void loadThing();
    void loadFlower();
    void loadHerb();
    void loadMilk();

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    // Whether the screen point lies in the pool's drop zone.
    [[nodiscard]] bool detect(float x, float y) const;

    void fallThing();
    void fallFlower();
    void fallHerb();
    void fallMilk();
    void loadMilkInPool();
    void playAnimation(Piece* petal, eng::Vec2 end);
    void resetPosition(Piece* petal);
    // Floats the picture for ever, once per picture.
    static void floatAction(Piece* node);
    void out();
    void backTo();
    // The item's bounce (the kit's drop bounce without its busy flag).
    static void feedback(eng::Node* node, float strength = 1) { common::PublicMethod::bounce(node, strength); }

    MainRef _layer;
    eng::Vec2 _iniP;
    std::string _image;
    int _id;
    bool _touchLock = false;
    // Set once the item has been used in the pool.
    bool _used = false;
    std::weak_ptr<UI> _bar;
    std::shared_ptr<dv::Sprite> _shadow;
    std::vector<std::weak_ptr<Piece>> _flower;
    std::vector<std::weak_ptr<Piece>> _herb;
};

}  // namespace therma
