#pragma once
// The intro's thought bubble: the finished snowman on an icy ground seen through the bubble.
#include <memory>

#include "engine/nodes/ClippingNode.h"
#include "framework/Node.h"

namespace snowman {

class Cartoon;

class Frame : public dv::Sprite {
public:
    explicit Frame(Cartoon* main);
    void onRender() override;
    void appear();

    Cartoon* _main;
    std::shared_ptr<eng::ClippingNode> _clip;
    std::shared_ptr<dv::Node> _centerNode;
};

}  // namespace snowman
