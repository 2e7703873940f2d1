#pragma once
// Stand-in for a flavour item of the menu until the flavours land: its picture only.
#include <memory>
#include <string>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;
class Ui;

struct UiflavourParams {
    Ui* parent = nullptr;
    Main* main = nullptr;
    int id = 1;
};

class Uiflavour : public dv::SpriteTouch {
public:
    explicit Uiflavour(const UiflavourParams& p)
        : SpriteTouch("warmsoupmake/UI/flavour" + std::to_string(p.id) + ".png"), _parent(p.parent), _main(p.main), _id(p.id) {
        setClassName("Uiflavour");
    }
    static std::shared_ptr<Uiflavour> create(const UiflavourParams& p) { return std::make_shared<Uiflavour>(p); }
    Ui* _parent;
    Main* _main;
    int _id;
};

}  // namespace warmsoupmake
