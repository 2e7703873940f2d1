/*
 * Draws the snowman's body from one picture and, on render, hangs an enlarged shadow behind it at
 * depth -1.
 */
#include "app/snowman/node/Snowboy.h"

#include "framework/D.h"

namespace snowman {

Snowboy::Snowboy(Main* main) : SpriteTouch("snowman/snowboy/bigball.png"), _main(main) { setClassName("Snowboy"); }

void Snowboy::onRender() {
    _shadow = dv::D::img("snowman/snowboy/snowshadow.png");
    _shadow->to(this, -1).scale(1.3f).p(113.4f, 27.6f);
}

}  // namespace snowman
