#pragma once
// The intro's thought bubble: a close-up of the room with the four foods on the chopping
// board, which turn into a pot of soup in a puff of smoke once the bubble has appeared.
#include <memory>

#include "engine/nodes/ClippingNode.h"
#include "framework/Node.h"

namespace warmsoup {

class Cartoon;
class Pot;

class Frame : public dv::Sprite {
public:
    explicit Frame(Cartoon* main);

    void onRender() override;

    Cartoon* _main;  // the intro layer owns the bubble
    std::shared_ptr<eng::ClippingNode> _clip;
    std::shared_ptr<dv::Sprite> _board;
    std::shared_ptr<Pot> _pot;
    std::shared_ptr<dv::Sprite> _up;

private:
    void loadSmoke();
    void loadPot();
};

}  // namespace warmsoup
