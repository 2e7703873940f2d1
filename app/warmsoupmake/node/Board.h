#pragma once
// The chopping board on which each food is prepared.
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

class Board : public dv::Sprite {
public:
    explicit Board(Main* main);

    Main* _main;  // the main layer outlives the board
};

}  // namespace warmsoupmake
