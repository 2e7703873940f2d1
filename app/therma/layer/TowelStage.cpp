/*
 * Runs the towel popup from its opening until the folded towels go to the characters. One towel is
 * made with the popup, the next slides in from the right, and in the end both change parent to the
 * main layer and fly off. _towelTable keeps them in the order they were made, which gives the
 * number passed to showfinish. The lock opens together with loading the guide.
 */
#include "app/therma/layer/TowelStage.h"

#include "app/common/constant/PublicMethod.h"
#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/Popframe.h"
#include "app/therma/node/Towel.h"
#include "framework/A.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace therma {

using namespace dv;

void TowelStage::loadTowelFrame() {
    Main& m = main();
    ++_towelFrameCount;
    m.enter(Stage::Towels);
    m.stopStandbyAction();
    m.loadFrame();
    loadTowel();
    m.bath().removeDetectMask();
    m.performWithDelay(
        [this] {
            soundVoice::play("237189");
            _towelFrameLock = false;
            if (Towel* t = towel()) t->loadGuide();
        },
        0.5f);
}

void TowelStage::loadTowel() {
    Main& m = main();
    Popframe* frame = m.frame();
    if (!frame) return;
    auto towel = std::make_shared<Towel>(Towel::Params{.layer = &m, .image = "therma/towel/01.png"});
    towel->to(frame, 1).p(frame->cw() / 2, 200);
    _towel = towel;
    _towelTable.push_back(towel);
}

void TowelStage::nextTowel() {
    _towelFrameLock = true;
    loadTowel();
    Popframe* frame = main().frame();
    Towel* second = towel();
    if (!frame || !second) return;
    second->px(V::w() + 200);
    soundEffect::play("23727015");
    A::line({A::easing("backout", A::moveTo(0.5f, {frame->cw() / 2, 200})), A::fn([this] {
                 _towelFrameLock = false;
                 if (Towel* t = towel()) t->loadGuide();
             })})
        .at(second);
}

void TowelStage::towelToPerson() {
    Main& m = main();
    // The first towel leaves the popup before popOut starts, so it does not close with it. With
    // two live towels, i = 0 gets showfinish(1) and i = 1 gets showfinish(2).
    for (size_t i = 0; i < _towelTable.size(); ++i) {
        Towel* t = live(_towelTable[i]);
        if (!t) continue;
        common::PMethod.resetParent(t, &m);
        if (i == 0)
            if (Popframe* frame = m.frame()) frame->popOut();
        t->z(300);
        t->showfinish(static_cast<int>(i) + 1);
    }
}

Towel* TowelStage::towel() const { return live(_towel); }

}  // namespace therma
