#pragma once
// The bath item bar: it slides in on the right with the petals, the herbs and the milk, and
// claims every touch that reaches it. One item is used per play; the bar leaves with the others.
#include <memory>
#include <string>
#include <vector>

#include "app/therma/layer/MainLayer.h"
#include "framework/Node.h"

namespace therma {

class Item;

class UI : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image;
    };
    explicit UI(const Params& params);

    void onRender() override;
    void loadItem();
    void actionIn();
    void out();
    // The idle pulse over the items still in the bar.
    void pulseItems();

    dv::TouchBegan onTouchBegan(float, float) override { return true; }

    MainRef _layer;
    std::string _image;
    // The items in order 1 to 3; the pulse reads this list anew at every cycle.
    std::shared_ptr<std::vector<std::weak_ptr<Item>>> _items = std::make_shared<std::vector<std::weak_ptr<Item>>>();
};

}  // namespace therma
