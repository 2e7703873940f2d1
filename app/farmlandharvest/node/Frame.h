#pragma once
// The intro's thought bubble: two rows of rice plants on their soil that turn, in a puff of
// smoke, into sacks of rice.
#include <memory>
#include <vector>

#include "framework/Node.h"

namespace farmlandharvest {

class Cartoon;

class Frame : public dv::Sprite {
public:
    explicit Frame(Cartoon* main);
    void onRender() override;
    void loadDisplay();
    void loadRice();
    void appear();
    // The plants become the sacks.
    void loadSmoke();

    Cartoon* _main;  // the intro layer owns the bubble
    std::vector<std::shared_ptr<dv::Sprite>> _rice;
    std::vector<std::shared_ptr<dv::Sprite>> _fields;
    std::shared_ptr<dv::Node> _richRice;
};

}  // namespace farmlandharvest
