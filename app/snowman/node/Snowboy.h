#pragma once
// The snowman's body: the big ball with its shadow. It has no touch behaviour of its own; the
// decoration tests drops against its box.
#include <memory>

#include "framework/Node.h"

namespace snowman {

class Snowboy : public dv::SpriteTouch {
public:
    explicit Snowboy(eng::Node* main);
    void onRender() override;

    eng::Node* _main;  // the main layer
    std::shared_ptr<dv::Sprite> _shadow;
};

}  // namespace snowman
