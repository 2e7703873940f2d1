/*
 * Plays one broom stroke on a snow pile: the pile shrinks and fades while the whole node slides
 * toward the drift, with a trail and a dust animation on top. _isClean bars a new stroke for the
 * half second this takes, and _index counts the strokes.
 */
#include "app/snowman/node/Scatteredsnow.h"

#include <string>

#include "framework/A.h"
#include "framework/D.h"

namespace snowman {

Scatteredsnow::Scatteredsnow(Main* main, int direction) : _main(main), _direction(direction) {
    setClassName("Scatteredsnow");
}

void Scatteredsnow::onRender() {
    _node = dv::D::img("snowman/scattered" + std::to_string(_direction) + ".png");
    _node->to(this, 1);
}

void Scatteredsnow::cleanIt() {
    const PileRow& row = pileRow(_direction);
    const int n = _index;
    // Stroke 1 gives left 1, so opacity 230 and scale 0.7; stroke 2 gives left 0, so 205 and 0.4,
    // after which the pile is hidden.
    const float left = static_cast<float>(2 - n);

    auto trail = dv::D::img("snowman/frameaction4/frame_1.png");
    trail->to(this, 2).p(row.trailOffset).flipX(row.trailFlipX);
    trail->setFlippedY(row.trailFlipY);
    dv::A::line({dv::A::image("snowman/frameaction4/frame_", 9, 0.5f / 9), dv::A::hide()}).at(trail);

    dv::A::union_({dv::A::fadeTo(0.5f, 205 + 25 * left),
                   dv::A::line({dv::A::scaleTo(0.5f, 0.4f + 0.3f * left), dv::A::fn([this, n] {
                                    if (n == 2) _node->hide();
                                    _isClean = false;
                                    ++_index;
                                })})})
        .at(_node);

    dv::A::moveTo(0.5f, n == 1 ? row.afterSweep1 : row.afterSweep2).at(this);

    auto dust = dv::D::img("snowman/frameaction5/frame_1.png");
    dust->to(this, 3).p(row.dustOffset);
    dv::A::line({dv::A::image("snowman/frameaction5/frame_", 10, 0.05f), dv::A::hide()}).at(dust);

    _isClean = true;
}

}  // namespace snowman
