#pragma once
// The intro's thought bubble: the steaming pool seen through the bubble, a petal floating on it.
#include <memory>

#include "engine/nodes/ClippingNode.h"
#include "framework/Node.h"

namespace therma {

class Cartoon;

class Frame : public dv::Sprite {
public:
    explicit Frame(Cartoon* main);
    void onRender() override;

    Cartoon* _main;  // the intro layer owns the bubble
    std::shared_ptr<eng::ClippingNode> _clip;
};

}  // namespace therma
