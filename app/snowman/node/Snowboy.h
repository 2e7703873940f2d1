#pragma once
// The snowman's body: shown when the first ball lands on it; the decorations hang on it.
#include <memory>

#include "framework/Node.h"

namespace snowman {

class Main;

class Snowboy : public dv::SpriteTouch {
public:
    explicit Snowboy(Main* main);
    void onRender() override;

    Main* _main;
    std::shared_ptr<dv::Sprite> _shadow;
};

}  // namespace snowman
