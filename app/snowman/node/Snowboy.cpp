#include "app/snowman/node/Snowboy.h"

namespace snowman {

Snowboy::Snowboy(eng::Node* main) : SpriteTouch("snowman/snowboy/bigball.png"), _main(main) {
    setClassName("Snowboy");
}

void Snowboy::onRender() {
    _shadow = dv::Sprite::create("snowman/snowboy/snowshadow.png");
    _shadow->to(this, -1).scale(1.3f).p(113.4f, 27.6f);
}

}  // namespace snowman
