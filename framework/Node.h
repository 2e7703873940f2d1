#pragma once
// The class bases of the game's nodes. A class of the game derives from one of them, keeps
// its fields in the constructor and builds its children in onRender:
//
//   class Broom : public dv::SpriteTouch {            // takes touches at once
//   public:
//       explicit Broom(Main* main) : SpriteTouch("snowman/broom.png"), _main(main) { setClassName("Broom"); }
//       void onRender() override { D::img("snowman/shadow.png")->to(this, -1).p(cw() / 2, 0); }
//       dv::TouchBegan onTouchBegan(float x, float y) override { _start = p(); return true; }
//       dv::TouchMoved onTouchMoved(float x, float y) override { p(x, y); return {}; }
//       void onTouchEnded(float x, float y) override { _main->broomDone(); }
//   private:
//       Main* _main;   // the main layer outlives the broom
//       eng::Vec2 _start;
//   };
//   std::make_shared<Broom>(this)->to(_leftNode, 5).p(100, 200);
//
// Node, Layer and Sprite take touches only after bindTouch; LayerTouch and SpriteTouch at
// once. A Sprite's anchor is its centre, a Node's its lower-left corner; a Layer is one
// screen placed by its lower-left corner.
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/Base.h"

namespace dv {

class Node : public Base<eng::Node, Node> {
public:
    Node() = default;
    static std::shared_ptr<Node> create() { return std::make_shared<Node>(); }
};

class Layer : public Base<eng::Layer, Layer> {
public:
    Layer() = default;
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
};

class LayerTouch : public Layer {
public:
    LayerTouch() { bindTouch(); }
};

class Sprite : public Base<eng::Sprite, Sprite> {
public:
    Sprite() = default;
    explicit Sprite(const std::string& file) { setTexture(file); }
    static std::shared_ptr<Sprite> create(const std::string& file) { return std::make_shared<Sprite>(file); }
};

class SpriteTouch : public Sprite {
public:
    SpriteTouch() { bindTouch(); }
    explicit SpriteTouch(const std::string& file) : Sprite(file) { bindTouch(); }
};

}  // namespace dv
