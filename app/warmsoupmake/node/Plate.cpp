#include "app/warmsoupmake/node/Plate.h"

#include "app/warmsoupmake/layer/MainLayer.h"
#include "framework/A.h"

namespace warmsoupmake {

using namespace dv;

Plate::Plate(const Params& params) : SpriteTouch("warmsoupmake/plate.png"), _main(params.main), _id(params.id) {
    setClassName("Plate");
}

void Plate::enter() { A::easing("sineout", A::moveTo(0.5f, {-342, -87})).at(this); }

void Plate::showBlock() { A::line({A::delay(0.8f), A::fn([this] { leave(); })}).at(this); }

void Plate::leave() {
    A::line({A::easing("sinein", A::moveTo(0.5f, _main->_platePos)), A::fn([this] {
                 Main* main = _main;
                 if (!main->_curFoods.empty()) {
                     main->loadUI();
                     main->removeCutpart();
                 } else {
                     main->removeCutpart();
                     main->initFlavor();
                 }
                 if (main->_plate.lock().get() == this) main->_plate.reset();
                 remove();
             })})
        .at(this);
}

void Plate::plateBounce() {
    if (_bounceAct.isRunning()) return;
    _bounceAct = A::line({A::scaleTo(0.12f, 1.05f, 0.85f), A::scaleTo(0.12f, 0.85f, 1.05f), A::scaleTo(0.08f, 1)}).at(this);
}

}  // namespace warmsoupmake
