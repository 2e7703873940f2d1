#include "app/therma/layer/EggStage.h"

#include <array>
#include <string>

#include "app/common/constant/PublicMethod.h"
#include "app/therma/layer/MainLayer.h"
#include "app/therma/node/Egg.h"
#include "app/therma/node/Mom.h"
#include "app/therma/node/Pobo.h"
#include "app/therma/node/Popframe.h"
#include "app/therma/node/Soysauce.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Screen.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

namespace {
struct EggRow {
    eng::Vec2 place;  // in the sieve
    int type;         // 1 light, 2 dark
};
constexpr std::array<EggRow, 6> kEggs{{
    {{109.0f, 188.6f}, 1},
    {{211.9f, 168.0f}, 2},
    {{223.1f, 116.1f}, 1},
    {{90.4f, 140.1f}, 2},
    {{113.3f, 73.1f}, 1},
    {{204.7f, 73.3f}, 2},
}};
}  // namespace

void EggStage::loadEggFrame() {
    if (_eggFrameCount > 0) return;
    ++_eggFrameCount;
    Main& m = main();
    m.enter(Stage::Eggs);
    soundVoice::play("237228");
    m.loadFrame();
    loadBowl();
    m.performWithDelay(
        [this] {
            loadPocket();
            Pobo* pobo = live(main()._pobo);
            Mom* mom = live(main()._mom);
            _poboMask = pobo ? pobo->_mask : std::weak_ptr<Tinted>{};
            _momMask = mom ? mom->_mask : std::weak_ptr<Tinted>{};
            if (pobo) pobo->remove();
            if (mom) mom->remove();
        },
        0.5f);
}

void EggStage::loadBowl() {
    Popframe* frame = main().frame();
    if (!frame) return;
    auto bowl = D::img("therma/egg/bowl.png");
    bowl->to(frame, 1).p(frame->cw() / 2, 175);
    bowl->bindTouch();
    D::img("therma/egg/bowl2.png")->to(bowl, 100).p(bowl->cw() / 2, bowl->ch() / 2);
    D::img("therma/shadow.png")->to(bowl, -1).p(187.3f, 25.6f).scale(0.7f);
    _bowl = bowl;
}

void EggStage::loadPocket() {
    const float X = host::settings().X_OFFSET;
    auto sieve = D::img("therma/egg/sieve.png");
    sieve->to(&main(), 300).p(V::w() + 300, 190);
    sieve->bindTouch();
    D::img("therma/egg/sieve2.png")->to(sieve, 10).p(sieve->cw() / 2, sieve->ch() / 2);
    soundEffect::play("23726001");
    A::easing("backout", A::moveTo(0.5f, {880 + X, 190})).at(sieve);
    _sieve = sieve;
    loadEggs();
    auto steam = P::newParticle("particle/wanyan.plist", sieve->cw() / 2 - 100, sieve->ch() / 2 + 20);
    steam->setPositionType(eng::ParticlePositionType::Grouped);
    steam->to(sieve, 11);
    _pocketParticle = steam;
}

void EggStage::loadEggs() {
    Sprite* sieve = this->sieve();
    if (!sieve) return;
    for (size_t i = 0; i < kEggs.size(); ++i) {
        const int z = static_cast<int>(i) + 1;
        const EggRow& row = kEggs[i];
        auto egg = std::make_shared<Egg>(Egg::Params{.layer = &main(),
                                                     .image = "therma/egg/" + std::to_string(row.type) + "/1/01.png",
                                                     .iniP = row.place,
                                                     .scaleNum = 0.9f,
                                                     .type = row.type});
        egg->to(sieve, z).p(row.place).scale(0.9f);
        egg->_z = z;
    }
}

void EggStage::guideSieve() {
    if (_guideSieveAction) return;
    _guideSieveAction = A::line({A::delay(3), A::fn([this] {
                                     Sprite* from = sieve();
                                     Sprite* to = bowl();
                                     if (!from || !to) return;
                                     const eng::Vec2 start = from->worldpoint() + eng::Vec2{-100, 30};
                                     common::PMethod.addHandMove(from, &main(), -100, 30, to->worldpoint() - start, 3,
                                                                 false);
                                 })})
                            .at(&main());
}

void EggStage::removeGuideSieve() {
    if (_guideSieveAction) _guideSieveAction->stop();
    _guideSieveAction.reset();
    common::PMethod.removeGuide(&main());
}

void EggStage::guideEggKnock() {
    if (_guideKnockAction) return;
    _guideKnockAction = A::cycle({A::delay(0.5f), A::fn([this] {
                                      if (_bowlEgg.size() < 2) return;
                                      const int choice = _prerandom == 1 ? 2 : 1;
                                      _prerandom = choice;
                                      Egg* egg = live(_bowlEgg[static_cast<size_t>(choice - 1)]);
                                      if (!egg || egg->_knockFinish) egg = live(_bowlEgg[static_cast<size_t>(2 - choice)]);
                                      if (!egg || egg->_knockFinish) return;
                                      common::PMethod.changeNewAnchorP(egg, {0.5f, 0});
                                      soundEffect::play("23727025");
                                      A::Steps rock;
                                      for (float deg : {-5.0f, 5.0f, 5.0f, -5.0f, -5.0f, 5.0f, 5.0f, -5.0f})
                                          rock.push_back(A::rotateBy(0.05f, deg));
                                      A::line(rock).at(egg);
                                  }),
                                  A::delay(2)})
                            .at(&main());
}

void EggStage::removeGuideKnock() {
    if (_guideKnockAction) _guideKnockAction->stop();
    _guideKnockAction.reset();
}

void EggStage::sieveFeedBack() {
    if (Sprite* s = sieve()) A::line({A::jumpBy(0.2f, {0, 0}, -10, 1), A::jumpBy(0.2f, {0, 0}, -5, 1)}).at(s);
}

void EggStage::sieveOut() {
    removeGuideSieve();
    Sprite* s = sieve();
    if (!s) return;
    soundEffect::play("23726002");
    A::line({A::moveBy(0.3f, {V::w(), 0}), A::fn([this] {
                 if (auto* steam = live(_pocketParticle)) steam->remove();
                 _sieve.reset();
             }),
             A::remove()})
        .at(s);
}

void EggStage::bowlFeedback() {
    if (Sprite* b = bowl())
        A::line({A::scaleTo(0.1f, 1.1f, 0.9f), A::scaleTo(0.1f, 1.05f, 0.95f), A::scaleTo(0.1f, 1)}).at(b);
}

void EggStage::bowlOutIn() {
    for (size_t i = 0; i < _bowlEgg.size(); ++i)
        if (Egg* egg = live(_bowlEgg[i])) egg->changeEgg(static_cast<int>(i) + 1);
    loadSoysauce();
}

void EggStage::loadSoysauce() {
    const float X = host::settings().X_OFFSET;
    auto bottle = std::make_shared<Soysauce>(Soysauce::Params{
        .layer = &main(), .image = "therma/soysauce/soysauce.png", .iniP = {840 + X, V::h_2()}});
    bottle->to(&main(), 300).p(V::w() + 200, V::h_2());
    bottle->actionIn();
}

void EggStage::bowlAddSoy() {
    Sprite* b = bowl();
    if (!b) return;
    auto soy = D::img("therma/soysauce/bowl/01.png");
    soy->to(b, 50).p(196.1f, 137.4f);
    A::file("therma/soysauce/bowl/0", 10, 0.1f).at(soy);
}

void EggStage::eggPopOut() {
    main().enter(Stage::Eating);
    reloadPobo();
    for (size_t i = 0; i < _bowlEgg.size(); ++i) {
        Egg* egg = live(_bowlEgg[i]);
        if (!egg) continue;
        const int n = static_cast<int>(i) + 1;
        const eng::Vec2 hop = n == 1 ? eng::Vec2{-60, 50} : eng::Vec2{60, 50};
        std::weak_ptr<Egg> w = _bowlEgg[i];
        A::line({A::union_({A::easing("sinein", A::jumpBy(0.3f, hop, 10, 1)), A::scaleTo(0.3f, 1.2f)}), A::fn([this, w, n] {
                     Egg* e = live(w);
                     if (!e) return;
                     Main& m = main();
                     if (n == 1) {
                         if (Mom* mom = live(m._mom)) mom->_isloadEgg = false;
                         if (Popframe* frame = m.frame()) frame->popOut();
                     }
                     common::PMethod.resetParent(e, &m);
                     e->loadSoysauce();
                     e->z(300);
                     e->showfinish(n);
                     if (Pobo* pobo = live(m._pobo)) pobo->play_openMouth();
                     if (Mom* mom = live(m._mom)) mom->play_openMouth();
                 })})
            .at(egg);
    }
}

void EggStage::reloadPobo() {
    Main& m = main();
    const float X = host::settings().X_OFFSET;
    auto pobo = std::make_shared<Pobo>(
        CharacterParams{.layer = &m, .file = "bone/sj_fpb", .armatureName = "fpb", .animName = "fpb_tiao4"});
    pobo->to(&m, 11).p(330 + X, 143.6f).scale(1);
    pobo->_mask = _poboMask;
    if (Tinted* mask = live(_poboMask)) common::PMethod.resetParent(pobo, mask, -1, 1 / mask->scale());
    m._pobo = pobo;

    auto mom = std::make_shared<Mom>(CharacterParams{
        .layer = &m, .file = "bone/npb", .armatureName = "npb", .animName = "cnpb_zou", .iniP = eng::Vec2{800 + X, 209.9f}});
    mom->to(&m, 11).p(600 + X, 108.1f).scale(1);
    mom->_mask = _momMask;
    if (Tinted* mask = live(_momMask)) common::PMethod.resetParent(mom, mask, -1, 1 / mask->scale());
    m._mom = mom;
    mom->breath();
    mom->getBone("xnpb_yumao").show();
    mom->getBone("npb_yumao").show();
}

// ---- told by the eggs ------------------------------------------------------------------------

bool EggStage::takeEgg() {
    if (_eggcount >= 2 || _eggHeld) return false;
    _eggHeld = true;
    return true;
}

void EggStage::addBowlEgg(const std::shared_ptr<Egg>& egg) { _bowlEgg.push_back(egg); }

Sprite* EggStage::bowl() const { return live(_bowl); }

Sprite* EggStage::sieve() const { return live(_sieve); }

Tinted* EggStage::poboMask() const { return live(_poboMask); }

Tinted* EggStage::momMask() const { return live(_momMask); }

}  // namespace therma
