/*
 * Builds the winter room, then leaves it to the intro to call createSidePanda or goes straight
 * into serving, as the scene's flags say. serve zooms in and brings ladle and bowl; later
 * stuffOver clears the pot and leads to bowlMiddle, which zooms back out and brings the small
 * spoon. These later steps hang on the end of an animation, so the node that carries it must still
 * be alive. Pot and bowl each have a separate rim node that has to be moved along with them.
 */
#include "app/warmsoup/layer/MainLayer.h"

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoup/node/Bowl.h"
#include "app/warmsoup/node/FrontPanda.h"
#include "app/warmsoup/node/Pot.h"
#include "app/warmsoup/node/Scenery.h"
#include "app/warmsoup/node/SidePanda.h"
#include "app/warmsoup/node/Spoon.h"
#include "app/warmsoup/node/Spoonmini.h"
#include "app/warmsoup/scene/WarmsoupScene.h"
#include "engine/nodes/ClippingNode.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Settings.h"

namespace warmsoup {

using namespace dv;

Main::Main() { setClassName("Main"); }

void Main::onRender() {
    LayerTouch::onRender();
    createEmptyNode();
    initView();
    auto* scene = dynamic_cast<Warmsoup*>(getScene());
    // The cast gives null for any other scene type, and the room then stays without serving.
    if (scene && scene->_isSoupFinish) serve(scene->_isEatSoup);
}

void Main::onDestructor() {
    if (eng::alive(_windowParticle)) _windowParticle->remove();
    LayerTouch::onDestructor();
}

void Main::createEmptyNode() {
    _viewNode = U::loadNode();
    // The node's origin is the middle of the screen, so its children are placed by offsets from
    // there.
    _viewNode->to(this, 10).p(V::w_2(), V::h_2());
}

void Main::initView() {
    const auto& g = host::settings();
    const float x = g.X_OFFSET, w2 = V::w_2();

    auto bg = U::loadBg("warmsoup/bg/bg.png", g.BG_SCALE);
    bg->to(this, -10);
    D::img("warmsoup/bg/1.png")->to(bg, 1).p(bg->cw() / 2, bg->ch() * 0.66f).scale(1.15f);
    D::img("warmsoup/bg/2.png")->to(bg, 1).p(bg->cw() / 2, bg->ch() * 0.16f).scale(1.15f);

    D::img("warmsoup/bg/3.png")->to(this, 1).p(w2, 95);
    D::img("warmsoup/bg/4.png")->to(this, 0).p(w2, 40);

    auto plantLeft = D::img("warmsoup/bg/5.png");
    plantLeft->to(this, 0).p(95 + x, 215);
    D::img("warmsoup/bg/8.png")->to(plantLeft, -1).p(plantLeft->cw() / 2, 8).scale(0.8f);
    auto plantRight = D::img("warmsoup/bg/6.png");
    plantRight->to(this, 1).p(935 + x, 190);
    D::img("warmsoup/bg/8.png")->to(plantRight, -1).p(plantRight->cw() / 2, 8).scale(0.6f);

    D::img("warmsoup/bg/7.png")->to(this, 2).p(w2, 300);

    auto table = D::img("warmsoup/bg/9.png");
    table->to(this, 3).p(w2, 110);
    D::img("warmsoup/bg/4.png")->to(table, -1).p(table->cw() / 2, 12).scale(0.7f);

    loadWindow();
}

void Main::loadWindow() {
    _season = "winter";
    const float x = host::settings().X_OFFSET;
    auto window = U::loadNode();
    window->setContentSize(V::fullSize());
    window->to(this, 1).p(363.2f, 50);

    Scenery::create({.main = this, .season = _season})->to(window, 3).p(127.7f + x, 428.5f);

    auto stencil = D::img("home/far/" + _season + ".png");
    auto clip = eng::ClippingNode::create(stencil);
    // With the threshold at 0 and no inversion, the particles show only where the stencil picture
    // has some alpha.
    clip->setAlphaThreshold(0);
    clip->setInverted(false);
    clip->setPosition(132.0f + x, 433.7f);
    window->addChild(clip, 3);
    _windowParticle = P::newParticle("particle/home/xuehuapiao.plist", -50, 150);
    _windowParticle->to(clip.get(), 5);

    // Glass, window, light and the last picture lie at 4 to 7, above the scenery and the particles
    // at 3, so the particles drift behind the glass.
    D::img("home/far/glass.png")->to(window, 4).p(132.0f + x, 433.7f).opacity(200);
    D::img("home/far/window.png")->to(window, 5).p(132.0f + x, 433.7f);
    D::img("home/far/light.png")->to(window, 6).p(154.6f + x, 122.9f);
    D::img("warmsoup/bg/10.png")->to(window, 7).p(129.8f + x, 430.1f);
}

void Main::createSidePanda() {
    _sidePobo = std::make_shared<SidePanda>(this);
    // In _viewNode an x of -V::w_2() is the left screen edge, so the panda starts 337.4 points
    // beyond it.
    _sidePobo->to(_viewNode, 1000).p(-V::w_2() - 337.4f, -308.6f).scale(1.2f);
    _sidePobo->initClothes("winter");
    _sidePobo->enter();
    performWithDelay([] { soundEffect::play("23728035"); }, 0.5f);
    performWithDelay([] { soundEffect::play("23728036"); }, 1.0f);
    performWithDelay([] { soundEffect::play("23728037"); }, 1.5f);
    createFrontPanda();
}

void Main::createFrontPanda() {
    _frontPobo = std::make_shared<FrontPanda>(this);
    _frontPobo->to(_viewNode, 1000).p(-286.1f, -71.8f).scale(1.2f).hide();
}

// ---- serving --------------------------------------------------------------------------

void Main::serve(bool eatOnly) {
    // The direct start at the feeding needs no pot, ladle or zoom: the bowl stands in the middle,
    // already filled, and _scale keeps its 1.
    if (eatOnly) {
        NV::addAd();
        loadSitPanda();
        quickLoadBowl();
        _bowl->quickSoup();
        loadSpoonmini();
        scale(_initScale);
        return;
    }
    loadSitPanda();
    loadPot();
    // This has to come before the steps below, which are built from it: the layer rises by 135 *
    // 1.4 - 50 = 139 points while it grows from 1.3 to 1.4.
    _scale = 1.4f;
    scale(_initScale);
    A::union_({A::moveBy(0.5f, {0, 135 * _scale - 50}), A::line({A::scaleTo(0.5f, _scale), A::fn([this] {
                                                                   if (eng::alive(_pot)) _pot->loadSmoke();
                                                                   loadSpoon();
                                                                   loadBowl();
                                                               })})})
        .at(this);
}

void Main::loadSitPanda() {
    _sitPobo = std::make_shared<FrontPanda>(this);
    _sitPobo->to(this, 3).p(V::w_2(), 274.3f).scale(1.2f);
    _sitPobo->tableChange();
    _sitPobo->sitExpectSoup();
}

void Main::loadPot() {
    _potPos = {V::w_2() + 90, 155};
    _pot = std::make_shared<Pot>(Pot::Params{.main = this, .image = "warmsoup/pot/1.png"});
    _pot->to(this, 5).p(_potPos).scale(0.4f);
    // The rim is drawn at 7 and the pot at 5, so a node at 6 would appear to be inside the pot.
    _up = D::img("warmsoup/pot/2.png");
    _up->to(this, 7).p(V::w_2() + 90, 137.6f).scale(0.4f);
}

void Main::loadSpoon() {
    _spoon = std::make_shared<Spoon>(Spoon::Params{.main = this, .initScale = 0.5f});
    _spoon->to(this, 11).p(V::w(), 150).scale(0.5f);
    _spoon->enter();
}

void Main::loadBowl() {
    // Set before enter is called, because the bowl's slide takes its target from here.
    _bowlPos = {V::w_2() - 80, 140};
    _bowl = std::make_shared<Bowl>(this);
    _bowl->to(this, 8).p(0, 150).scale(0.4f);
    _bowlUp = D::img("warmsoup/bowl/bowlup.png");
    // Only the bowl slides in. Its rim waits hidden at the target until Bowl::enter shows it on
    // arrival.
    _bowlUp->to(this, 10).p(_bowlPos).scale(0.4f).hide();
    _bowl->enter();
}

void Main::quickLoadBowl() {
    // No slide here: bowl and rim are placed together in the middle, so the rim is visible at
    // once.
    _bowlPos = {V::w_2(), 140};
    _bowl = std::make_shared<Bowl>(this);
    _bowl->to(this, 8).p(_bowlPos).scale(0.4f);
    _bowlUp = D::img("warmsoup/bowl/bowlup.png");
    _bowlUp->to(this, 10).p(_bowlPos).scale(0.4f);
}

void Main::loadSpoonmini() {
    _spoonMini = std::make_shared<Spoonmini>(Spoonmini::Params{.main = this, .initScale = 0.5f});
    _spoonMini->to(this, 11).p(V::w() + 100, 200).scale(0.5f);
    _spoonMini->enter();
}

// All three slide right by half a screen in the same 0.3 s, but only the ladle's sequence goes on
// to bowlMiddle. Without a live ladle the bowl stays at the pour point.
void Main::stuffOver() {
    const eng::Vec2 away{V::w_2(), 0};
    if (eng::alive(_pot))
        A::line({A::easing("sinein", A::moveBy(0.3f, away)), A::hide(), A::fn([this] { _pot->removeSoup(); }),
                 A::remove()})
            .at(_pot);
    if (eng::alive(_up)) A::line({A::easing("sinein", A::moveBy(0.3f, away)), A::hide(), A::remove()}).at(_up);
    if (eng::alive(_spoon))
        A::line({A::easing("sinein", A::moveBy(0.3f, away)), A::hide(), A::fn([this] { bowlMiddle(); }), A::remove()})
            .at(_spoon);
}

void Main::bowlMiddle() {
    _bowlPos = {V::w_2(), 140};
    // Bowl and rim make the same 0.2 s move, 80 points right from the pour point, so the rim stays
    // on the bowl.
    if (eng::alive(_bowl)) A::moveTo(0.2f, _bowlPos).at(_bowl);
    if (!eng::alive(_bowlUp)) return;
    // The rim's sequence carries the rest. It undoes the zoom of serve: with _scale at 1.4 the
    // layer sinks by the same 139 points and shrinks to 1.3, and the small spoon is loaded only
    // after that.
    A::line({A::moveTo(0.2f, _bowlPos), A::fn([this] {
                 A::union_({A::moveBy(0.5f, {0, -(135 * _scale - 50)}), A::line({A::scaleTo(0.5f, _initScale),
                                                                                  A::fn([this] {
                                                                                      NV::addAd();
                                                                                      loadSpoonmini();
                                                                                  })})})
                     .at(this);
             })})
        .at(_bowlUp);
}

// The guide methods check for a live spoon because a removed one can still be held by its pointer,
// as _spoon is after stuffOver.
void Main::spoonGuide() {
    if (eng::alive(_spoon)) common::PMethod.openGuide(_spoon, 0.5f);
}

void Main::cancelSpoonGuide() {
    if (eng::alive(_spoon)) common::PMethod.stopGuide(_spoon);
}

void Main::spoonminiGuide() {
    if (eng::alive(_spoonMini)) common::PMethod.openGuide(_spoonMini, 0.5f);
}

void Main::cancelSpoonminiGuide() {
    if (eng::alive(_spoonMini)) common::PMethod.stopGuide(_spoonMini);
}

}  // namespace warmsoup
