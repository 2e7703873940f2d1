/*
 * Builds the sun and its bar when the zoom out begins, and switches the tap hint and the particles
 * on and off for them. The sun cannot be touched until it has dropped in, and the hint is armed at
 * that moment. Callbacks that need the sun look it up again, since the node may have gone while
 * they waited.
 */
#include "app/farmlandharvest/layer/DryingStage.h"

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/Bar.h"
#include "app/farmlandharvest/node/Sunsprite.h"
#include "framework/A.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace farmlandharvest {

using namespace dv;
using common::Y;
using eng::live;

Sunsprite* DryingStage::sunNode() const { return live(_sunNode); }
Bar* DryingStage::progressBar() const { return live(_progressBar); }

void DryingStage::loadSun() {
    Main& m = main();
    if (Sprite* dotted = m.spreading().dottedFrame()) dotted->hide();
    const float o = m._originNew, w = V::w(), h = V::h();
    auto sun = std::make_shared<Sunsprite>(
        Sunsprite::Params{.file = "bone/yuty", .armatureName = "taiyang", .animName = "taiyang_huxi", .layer = &m});
    sun->to(&m, 15).p(o + w / 2 + 300, h / 2 + 500).scale(0.9f);
    _sunNode = sun;
    // narrowButton starts this together with the layer's zoom out of 1 s, so the delay lets the
    // zoom end first. The sun then drops for 0.5 s; touch, the Drying stage and the hint come on
    // only when it has landed, after about 1.5 s.
    A::line({A::delay(1), A::fn([] { soundEffect::play("23722014"); }), A::sinTo(0.5f, {o + w / 2, h / 2 + 150 + Y()}, 5, 3),
             A::fn([this] {
                 if (Sunsprite* s = sunNode()) s->_canTouch = true;
                 main().setStage(Stage::Drying);
                 loadGuideSun();
             })})
        .at(sun);
    // Built at once and not in the line above, so the bar exists before the sun can be touched.
    loadProgressBar();
    NV::removeAd();
}

void DryingStage::loadProgressBar() {
    Main& m = main();
    auto bar = std::make_shared<Bar>(Bar::Params{.layer = &m, .image = "farmlandharvest/bottom.png", .totalTime = 6});
    bar->to(&m, 0);
    _progressBar = bar;
}

void DryingStage::loadGuideSun() {
    if (_guideSun) return;
    _guideSun = A::line({A::delay(3), A::fn([this] {
                             Main& m = main();
                             if (Sunsprite* s = sunNode()) common::PMethod.addTouchHand(s, &m, m._originNew, 0);
                         })})
                    .at(&main());
}

void DryingStage::cancelGuideSun() {
    if (!_guideSun) return;
    // Stopping holds back a hand still within its 3 s; removeGuide takes away one already shown.
    _guideSun->stop();
    _guideSun.reset();
    common::PMethod.removeGuide(&main());
}

void DryingStage::sunParticleShow() {
    if (eng::alive(_sunPticle)) return;
    Main& m = main();
    auto p = P::newParticle("particle/farmlandharvest/yangguang.plist", m._originNew + V::w() / 2, V::h() / 2);
    p->setPositionType(eng::ParticlePositionType::Grouped);
    p->to(&m, 10);
    _sunPticle = p;
}

void DryingStage::hideSunParticle() { P::removeNow(_sunPticle); }

void DryingStage::dryParticleShow() {
    if (eng::alive(_dryParticle)) return;
    Main& m = main();
    // Placed in the mat's parent: the mat lies there at y -124, so the heat starts 91 below it.
    auto p = P::newParticle("particle/farmlandharvest/reqi.plist", m._originNew + 17, -215);
    p->setPositionType(eng::ParticlePositionType::Grouped);
    p->to(m._emptyNode, 99);
    _dryParticle = p;
}

void DryingStage::hideDryParticle() { P::removeNow(_dryParticle); }

void DryingStage::finishParticleShow() {
    Main& m = main();
    soundEffect::play("23720017");
    _finishParticle = P::burst("particle/farmlandharvest/shaiwan.plist", m._emptyNode.get(), {m._originNew, -100}, 99, 0);
}

}  // namespace farmlandharvest
