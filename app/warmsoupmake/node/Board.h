#pragma once
// The chopping board.
#include <memory>

#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Board : public dv::Sprite {
public:
    explicit Board(Main* main) : Sprite("warmsoupmake/board.png"), _main(main) { setClassName("Board"); }
    Main* _main;
};

}  // namespace warmsoupmake
