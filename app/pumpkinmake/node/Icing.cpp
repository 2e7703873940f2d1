/*
 * Lets one sprinkle fall and decides what its landing means. A hit ties it to the mould and counts
 * for that cup, a miss fades it out. A hit may also raise the cup's star and, when claimFinish
 * agrees, end the stage by sending a bottle away.
 */
#include "app/pumpkinmake/node/Icing.h"

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Condiments.h"
#include "app/pumpkinmake/node/Mould.h"
#include "app/pumpkinmake/node/UI.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Random.h"

namespace pumpkinmake {

using namespace dv;

Icing::Icing(const Params& params)
    : Sprite("pumpkinmake/icing/" + std::to_string(params.bottleid) + "_" + std::to_string(N::random(1, 3)) + ".png"),
      _layer(params.layer), _parent(params.parent), _bottleid(params.bottleid), _pos(params.pos) {
    // _pos is a world point and is used directly as the position, so the sprinkle belongs on the
    // main layer when fall is called.
    setClassName("Icing");
    p(_pos);
    rotate(static_cast<float>(N::random(0, 359)));
}

void Icing::fall() {
    // Up to 8 points of sideways drift spread the sprinkles of one batch.
    const eng::Vec2 to = _pos + eng::Vec2{static_cast<float>(N::random(-8, 8)), -kDrop};
    A::line({A::easing("in", A::moveTo(kFallTime, to)), A::fn([this] { land(); })}).at(this);
}

void Icing::land() {
    Mould* mould = _layer->filling().mould();
    Cup* hit = nullptr;
    if (mould) {
        const eng::Vec2 at = mould->convertToNodeSpace(worldpoint());
        // The first cup whose box contains the point takes the sprinkle, so it counts once even if
        // boxes overlap.
        for (const auto& w : mould->_fullnodes2) {
            Cup* cup = live(w);
            if (cup && cup->getBoundingBox().contains(at)) {
                hit = cup;
                break;
            }
        }
    }
    if (!hit) {
        A::line({A::fadeOut(0.3f), A::remove()}).at(this);
        return;
    }
    // It stays on the pie and goes with the mould.
    common::PMethod.resetParent(this, mould, 25);
    ++hit->_icingNum;
    // _hasparticle limits each cup to one star, though its count may go on rising past maxnum.
    if (hit->_icingNum >= _layer->sprinkles().maxnum() && !hit->_hasparticle) {
        hit->_hasparticle = true;
        auto sign = D::img("pumpkinmake/icing/star.png");
        sign->to(mould, 26).p(hit->p() + eng::Vec2{0, 38}).scale(0);
        A::easing("backout", A::scaleTo(0.3f, 1)).at(sign);
    }
    if (!_layer->sprinkles().claimFinish()) return;
    Condiments* bottle = live(_parent);
    // Should its own bottle be gone, another one takes the road out.
    if (!bottle)
        if (UI* ui = _layer->sprinkles().ui())
            for (const auto& w : *ui->_items)
                if ((bottle = live(w))) break;
    // The panel leaves at the end of Condiments::out, which is why some bottle has to be found for
    // it.
    if (bottle) bottle->out();
}

}  // namespace pumpkinmake
