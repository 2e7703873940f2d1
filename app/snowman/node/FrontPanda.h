#pragma once
// The front-view heroine in her winter dress who takes the side heroine's place for the
// gloves popup. She reacts to no clip end in this scene.
#include "app/common/node/BasePobo.h"

namespace snowman {

class Main;

class FrontPanda : public common::BasePobo {
public:
    explicit FrontPanda(Main* main);

    Main* _main;
};

}  // namespace snowman
