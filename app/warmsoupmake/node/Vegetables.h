#pragma once
// The cabbage on the board: a transparent picture that gives the size, and a holder with the
// heart and five leaves (leaf 5 on top). Each leaf is pulled off on its own and flies to the
// food plate; when the fifth has landed, the plate and the leaves slide out to the left, the
// heart to the right, and the next menu (or the pot stage) comes.
#include <array>
#include <memory>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;
class Leaf;

class Vegetables : public dv::SpriteTouch {
public:
    struct Params {
        Main* main = nullptr;
    };
    explicit Vegetables(const Params& p);

    void onRender() override;

    // Each landed leaf calls it once; the fifth ends the cabbage.
    void finish();

    Main* _main;  // the main layer outlives the cabbage
    std::shared_ptr<dv::Node> _holder;
    std::shared_ptr<dv::Sprite> _heart;
    std::array<std::shared_ptr<Leaf>, 5> _leafs;  // by id - 1
    int _indexLeaf = 5;
    bool _lock = true;  // cleared by the main layer; the leaves have their own gates
};

}  // namespace warmsoupmake
