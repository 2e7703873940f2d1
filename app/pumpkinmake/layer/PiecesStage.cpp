/*
 * Swaps nodes to move the steamed pieces from the plate into the bowl: the bowl's own pieces are
 * hidden, look-alikes jump off the plate to their places, and each landing hides the look-alike
 * and shows the bowl's piece. fallPumpkin loads the plate, hangs it on the bowl, tips it and, by a
 * timer on the main layer, goes on to fallOver. Look-alikes and targets are paired by index, so
 * _foodTab and the bowl's _blocks must keep the same order.
 */
#include "app/pumpkinmake/layer/PiecesStage.h"

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinhandle/node/Kitchen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

dv::Sprite* PiecesStage::fallplate() const { return live(_fallplate); }

dv::Particle* PiecesStage::steam() const { return live(_gasParticle); }

void PiecesStage::fallPumpkin() {
    main().markStage(Stage::Pieces);
    Bowl* bowl = main().bowl();
    if (!bowl) return;
    bowl->px(V::w_2());
    for (auto& b : bowl->_blocks) b.node->hide();
    loadBlock();
    auto plate = _fallplate.lock();
    if (!plate) return;
    common::PMethod.resetParent(plate, bowl);
    soundEffect::play("23723023");
    A::line({A::easing("backout", A::moveBy(0.5f, {600, 0})), A::rotateBy(0.2f, 30), A::fn([this] {
                 Bowl* b = main().bowl();
                 auto fallplate = _fallplate.lock();
                 if (!b || !fallplate) return;
                 auto steam = P::newParticle("particle/pumpkin/shude.plist", 174.9f, 101.9f);
                 steam->to(b, 5);
                 _gasParticle = steam;
                 for (size_t i = 0; i < _foodTab.size() && i < b->_blocks.size(); ++i) {
                     auto piece = _foodTab[i].lock();
                     if (!piece) continue;
                     // The pieces are children of the tilted plate, so the target's place and
                     // angle are turned into the plate's terms: at a tilt of 30 a target.rota of
                     // 10 becomes -20.
                     const auto& target = b->_blocks[i];
                     const eng::Vec2 to = fallplate->convertToNodeSpace(target.node->worldpoint());
                     // The waits run from 0.5 s at index 0 down to 0.1 s at index 4. With five
                     // pieces the last one lands at 0.5 + 0.3 = 0.8 s, just before fallOver at 0.9
                     // s.
                     const float wait = 0.1f * static_cast<float>(5 - i);
                     A::line({A::delay(wait),
                              A::union_({A::rotateTo(0.3f, target.rota - fallplate->rotate()), A::jumpTo(0.3f, to, 50, 1)}),
                              A::hide(), A::fn([w = std::weak_ptr<dv::Sprite>(target.node)] {
                                  if (auto n = w.lock()) {
                                      n->show();
                                      common::PMethod.shakeNodeDuang(n);
                                  }
                              })})
                         .at(piece);
                 }
                 main().performWithDelay([this] { fallOver(); }, 0.9f);
             })})
        .at(plate);
}

void PiecesStage::loadBlock() {
    auto plate = D::img("pumpkincook/plate.png");
    plate->to(&main(), 6).p(-200, 364);
    _foodTab.clear();
    // The steamed pieces lie as the kitchen's plate layout has them, cooked.
    for (const auto& row : pumpkinhandle::kBlocks) {
        const std::string kind = std::to_string(row.id);
        auto piece = D::img(pumpkinhandle::Block::cookedImage(row.id));
        piece->to(plate, row.z).p(row.place);
        auto shadow = D::img("pumpkincook/block/3_" + kind + ".png");
        shadow->to(piece, -2).p(row.shadowPlace).rotate(row.shadowTurned ? 5 : 0);
        _foodTab.push_back(piece);
    }
    _fallplate = plate;
}

void PiecesStage::fallOver() {
    auto plate = _fallplate.lock();
    if (!plate) return;
    // The plate still hangs on the bowl and moves with it, so it leaves the view first and the
    // bowl slides home only afterwards.
    A::line({A::moveBy(0.3f, {-V::w(), 0}), A::fn([this] {
                 if (Bowl* bowl = main().bowl()) A::easing("backout", A::moveTo(0.3f, bowl->_iniP)).at(bowl);
                 main().ingredients().plateIn();
                 if (auto p = _fallplate.lock()) p->remove();
             })})
        .at(plate);
}

// The whisk stage calls this once the whisk has slid in, so the steam lasts through the
// ingredients and the egg.
void PiecesStage::stopSteam() {
    P::stopAndRemove(steam(), 3);
}

}  // namespace pumpkinmake
