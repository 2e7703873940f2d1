/*
 * Draws a leaf's picture, start and rest point at construction, then at render creates the sprite
 * and sends it along a curved fall.
 */
#include "app/common/node/Leaf.h"

#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"
#include "framework/Screen.h"

namespace common {

Leaf::Leaf(const LeafParams& params) : _endPos(params.endPos) {
    setClassName("Leaf");
    _image = dv::N::random(1, 2) == 1 ? params.leaf1 : params.leaf2;
    // With posX 1000 the start lies between 640 and 940, and the rest point between 190 and 690.
    _startPos = {params.posX - static_cast<float>(dv::N::random(60, 360)), dv::V::h() + 40};
    // It comes to rest on the ground of screen 1, left of where it started.
    _endPos = {_startPos.x - static_cast<float>(dv::N::random(250, 450)), static_cast<float>(dv::N::random(30, 110))};
}

void Leaf::onRender() {
    _leaf = dv::D::img(_image);
    _leaf->to(this, 0).p(_startPos).scale(0.8f).rotate(static_cast<float>(dv::N::random(0, 360)));
    const eng::Vec2 a = _startPos, b = _endPos;
    // The sideways offset goes right, left, then half as far right, at 30, 60 and 85 percent of
    // the drop.
    const float side = static_cast<float>(dv::N::random(40, 90));
    // Down in three wide swings, turning as it goes.
    const dv::Step path = dv::A::cardinal(kFallSeconds,
                                           {a,
                                            {a.x + (b.x - a.x) * 0.25f + side, a.y + (b.y - a.y) * 0.3f},
                                            {a.x + (b.x - a.x) * 0.55f - side, a.y + (b.y - a.y) * 0.6f},
                                            {a.x + (b.x - a.x) * 0.8f + side / 2, a.y + (b.y - a.y) * 0.85f},
                                            b},
                                           0.2f);
    // Path and turning run together. The two turns take 4 s each to fill the 8 s fall, and leave
    // the leaf 80 degrees from its starting angle.
    dv::A::union_({path, dv::A::line({dv::A::rotateBy(kFallSeconds / 2, 200), dv::A::rotateBy(kFallSeconds / 2, -120)})})
        .at(_leaf);
}

}  // namespace common
