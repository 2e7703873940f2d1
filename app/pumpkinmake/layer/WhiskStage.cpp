/*
 * Brings the egg, the whisk and the stirring bar into the scene and later sends the bowl aside.
 * The egg and the whisk start away from their resting places and slide in, and what depends on a
 * slide's end runs as the last step of its action list. The whisk becomes a child of the bowl,
 * while the egg and the bar are children of the main layer.
 */
#include "app/pumpkinmake/layer/WhiskStage.h"

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Agitator.h"
#include "app/pumpkinmake/node/Bar.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "app/pumpkinmake/node/Egg.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

Egg* WhiskStage::egg() const { return live(_egg); }

Agitator* WhiskStage::agitator() const { return live(_agitator); }

Bar* WhiskStage::progressBar() const { return live(_progressBar); }

void WhiskStage::loadEgg() {
    Main& m = main();
    m.markStage(Stage::Egg);
    // One x serves the egg's iniP and both slides, so the egg comes to rest straight above its
    // plate, at y 200 over 185.
    const float homeX = 780 + common::X();
    auto egg = std::make_shared<Egg>(
        Egg::Params{.layer = &m, .file = "bone/egg", .armatureName = "egg_dangao", .iniP = {homeX, 200}});
    egg->to(&m, 10).p(V::w() + 200, 200);
    A::easing("backout", A::moveTo(0.5f, {homeX, 200})).at(egg);
    auto plate = D::img("pumpkincook/plate.png");
    plate->to(&m, 9).p(V::w() + 200, 185);
    D::img("pumpkinmake/bowl_s.png")->to(plate, -1).p(103.4f, 47.5f).scale(0.7f);
    A::easing("backout", A::moveTo(0.5f, {homeX, 185})).at(plate);
    egg->plate = plate;
    soundEffect::play("23723032");
    common::PMethod.openGuide(egg);
    _egg = egg;
}

void WhiskStage::loadAgitator() {
    Main& m = main();
    m.markStage(Stage::Whisk);
    NV::removeAd();
    Bowl* bowl = m.bowl();
    if (!bowl) return;
    // The whisk's onTouchMoved puts the bowl back to this place on each move, so it is recorded
    // before any stirring shakes the bowl.
    bowl->_iniPos = bowl->p();
    auto whisk = std::make_shared<Agitator>(
        Agitator::Params{.layer = &m, .file = "bone/jbq", .armatureName = "jpq", .animName = "jbq_jz"});
    whisk->to(bowl, 6).p(200, V::h());
    // Locked until the slide ends: a hold calls stop() on the whisk, which would cut the slide
    // short.
    whisk->_isLock = true;
    soundVoice::play("237167");
    soundEffect::play("23722011");
    A::line({A::easing("backout", A::moveTo(0.5f, {200, 250})), A::fn([this] {
                 if (Agitator* a = agitator()) {
                     a->_isLock = false;
                     a->openGuide();
                 }
                 main().pieces().stopSteam();
             })})
        .at(whisk);
    _agitator = whisk;
    loadProgressBar();
}

void WhiskStage::loadProgressBar() {
    auto bar = std::make_shared<Bar>(Bar::Params{.layer = &main(), .image = "pumpkinmake/bar/bottom.png"});
    bar->to(&main(), 20);
    _progressBar = bar;
}

void WhiskStage::bowlToSide() {
    Bowl* bowl = main().bowl();
    if (!bowl) return;
    // The bowl is only parked beyond the right edge, not removed, because the pour needs it again.
    A::line({A::moveTo(0.3f, {V::w() + 200, bowl->py()}), A::fn([this] {
                 main().filling().loadMould();
                 main().filling().loadSkinPlate();
             })})
        .at(bowl);
}

}  // namespace pumpkinmake
