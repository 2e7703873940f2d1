/*
 * Walks the side-view heroine to her stop in 1.5 s, then hides her and, if the front heroine is
 * alive, shows that one and starts her talk. The removal comes last in the line because the
 * callback before it still uses this node.
 */
#include "app/warmsoup/node/SidePanda.h"

#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/FrontPanda.h"
#include "framework/A.h"

namespace warmsoup {

using namespace dv;

SidePanda::SidePanda(Main* main) : BaseSidePobo({.file = "bone/sj_spb", .armatureName = "spb"}), _main(main) {
    setClassName("SidePanda");
}

void SidePanda::onRender() {
    BaseSidePobo::onRender();
    // Her gloves.
    getBone("spb_zs_d0").hide();
    getBone("spb_ys_st").hide();
}

void SidePanda::enter() {
    play("spb_zou");
    A::line({A::moveTo(1.5f, {-437.4f, -308.6f}), A::fn([this] {
                 hide();
                 if (auto& front = _main->_frontPobo; eng::alive(front)) {
                     front->show();
                     front->speakBegin();
                 }
             }),
             A::remove()})
        .at(this);
}

}  // namespace warmsoup
