#pragma once
// Stand-in for a flavour item of the menu until the flavours land: its picture only.
#include <memory>
#include <string>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;
class Ui;

class Uiflavour : public dv::SpriteTouch {
public:
    struct Params {
        Ui* parent = nullptr;
        Main* main = nullptr;
        int id = 1;
    };
    explicit Uiflavour(const Params& p)
        : SpriteTouch("warmsoupmake/UI/flavour" + std::to_string(p.id) + ".png"), _parent(p.parent), _main(p.main), _id(p.id) {
        setClassName("Uiflavour");
    }
    Ui* _parent;
    Main* _main;
    int _id;
};

}  // namespace warmsoupmake
