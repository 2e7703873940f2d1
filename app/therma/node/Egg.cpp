/*
 * Takes an egg from the drag out of the sieve to its flight to a mouth. _stage 1 means it can be
 * dragged; landing in the bowl sets _stage 2, where releasing a touch counts as a knock. _isLock
 * refuses touches from the jump until two eggs have landed, again during a knock, and for good
 * after the third. The counts and guides shared by the eggs are kept in EggStage, which is told of
 * each landing and each finished egg. Peeling, sauce and the final flight are separate calls that
 * this code does not start itself.
 */
#include "app/therma/node/Egg.h"

#include "app/therma/node/Popframe.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Sound.h"
#include "host/Settings.h"

namespace therma {

using namespace dv;

namespace {
constexpr const char* kKnockEffects[3] = {"23727026", "23727027", "23727028"};
// Where each egg lands in the bowl and how it is turned there, by place 1 or 2.
constexpr eng::Vec2 kBowlPlaces[2] = {{135, 170}, {252, 140}};
constexpr float kBowlTurns[2] = {0, 10};
// Where the chips burst in the bowl, by place 1 or 2.
constexpr eng::Vec2 kChipPlaces[2] = {{130, 150}, {280, 140}};
// Added to the egg's position when the peeled picture replaces the cracked one.
constexpr eng::Vec2 kPeelShift[2] = {{-4.5f, 15.3f}, {-1, 17}};
}  // namespace

Egg::Egg(const Params& params)
    : Sprite(params.image), _layer(params.layer), _iniP(params.iniP), _scaleNum(params.scaleNum), _type(params.type) {
    setClassName("Egg");
}

void Egg::onRender() { bindTouch(); }

TouchBegan Egg::onTouchBegan(float x, float y) {
    if (TH::isTouchAlpha(this, {x, y})) {
        // With this flag down, the later move and end calls of the same touch do nothing here.
        _hasSwallows = false;
        return SIGN_TOUCH_BEGAN_NO_SWALLOWS;
    }
    Main* main = _layer.get();
    if (!main || _isLock) return false;
    EggStage& eggs = main->eggs();
    // Asked last, after the lock test, because a granted takeEgg has to be paired with the
    // releaseEgg in onTouchEnded. A locked egg must not claim it.
    if (_stage == 1 && !eggs.takeEgg()) return false;
    eggs.removeGuideSieve();
    if (_stage == 1) {
        common::PMethod.resetParent(this, main);
        common::PMethod.changeAnchorP(this, {0.5f, 0.4f});
        z(300);
        soundEffect::play("23727018");
    } else {
        eggs.removeGuideKnock();
    }
    _press = A::scaleTo(0.1f, 1.1f * _scaleNum).at(this);
    _hasSwallows = true;
    return SIGN_TOUCH_BEGAN_SWALLOWS;
}

TouchMoved Egg::onTouchMoved(float x, float y) {
    // In the bowl a touch is a tap: the egg stays put, and the knock waits for the release.
    if (!_hasSwallows || _stage != 1) return {};
    p(x, y);
    Tool::limitRectMove(this);
    return {};
}

void Egg::onTouchEnded(float x, float y) {
    if (!_hasSwallows) return;
    _hasSwallows = false;
    // A short touch can end while the 0.1 s swell is still running, so it is stopped and the size
    // set outright: with _scaleNum 0.9 the egg goes from at most 0.99 back to 0.9.
    _press.stop();
    scale(_scaleNum);
    Main* main = _layer.get();
    if (!main) return;
    if (_stage == 2) {
        broken();
        return;
    }
    main->eggs().releaseEgg();
    if (main->eggs().eggcount() >= 2) return;
    if (detect(x, y)) jumpToBowl();
    else backTo();
}

bool Egg::detect(float x, float y) const {
    Main* main = _layer.get();
    auto* frame = main ? main->frame() : nullptr;
    return frame && frame->getBoundingBox().contains(main->convertToNodeSpace({x, y}));
}

void Egg::backTo() {
    Main* main = _layer.get();
    auto* sieve = main ? main->eggs().sieve() : nullptr;
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    // Without a sieve there is no place to return to, so the egg removes itself.
    if (!sieve) {
        remove();
        return;
    }
    // The parent changes before the jump because _iniP is a place in the sieve.
    common::PMethod.resetParent(this, sieve);
    A::line({A::jumpTo(0.2f, _iniP, 50, 1), A::fn([this] {
                 z(_z);
                 feedback(this);
                 if (Main* m = _layer.get()) {
                     m->eggs().sieveFeedBack();
                     m->eggs().guideSieve();
                 }
             })})
        .at(this);
}

void Egg::jumpToBowl() {
    Main* main = _layer.get();
    auto* bowl = main ? main->eggs().bowl() : nullptr;
    if (!bowl) return;
    // Locked before the jump, so that no new touch can grab the egg in flight. The lock outlasts
    // the landing of the first egg and goes when the second has landed too.
    _isLock = true;
    _posid = main->eggs().takeToBowl();
    if (_posid == 2) {
        main->eggs().sieveOut();
    } else {
        auto steam = P::newParticle("particle/wanyan.plist", bowl->cw() / 2, bowl->ch() / 2 + 40);
        steam->setPositionType(eng::ParticlePositionType::Grouped);
        steam->to(bowl, 11);
    }
    common::PMethod.changeAnchorP(this, {0.5f, 0.5f});
    common::PMethod.resetParent(this, bowl);
    // takeToBowl numbers places from 1 and the tables from 0: place 2 gives index 1, so the egg
    // lands at (252, 140) turned by 10 degrees. The min keeps a higher number on the last row.
    const size_t at = static_cast<size_t>(std::min(_posid, 2) - 1);
    A::line({A::union_({A::jumpTo(0.3f, kBowlPlaces[at], 50, 1), A::rotateTo(0.3f, kBowlTurns[at])}), A::fn([this] {
                 loadSoysauce();
                 soundEffect::play("23727019");
                 auto shadow = D::img("therma/shadow.png");
                 shadow->to(this, -1).p(132.6f, 52.3f).scale(0.3f);
                 _shadow = shadow;
                 z(1);
                 feedback(this);
                 Main* m = _layer.get();
                 if (!m) return;
                 EggStage& eggs = m->eggs();
                 eggs.bowlFeedback();
                 _stage = 2;
                 eggs.addBowlEgg(std::static_pointer_cast<Egg>(ptr()));
                 // Both in the bowl, in whatever order they landed: both may be knocked now.
                 if (eggs.bowlEgg().size() >= 2) {
                     for (auto& w : eggs.bowlEgg())
                         if (Egg* egg = live(w)) egg->_isLock = false;
                     eggs.guideEggKnock();
                 } else {
                     eggs.guideSieve();
                 }
             })})
        .at(this);
}

// Made hidden when the egg lands; addSoysauce shows it and runs its pictures.
void Egg::loadSoysauce() {
    auto soy = D::img("therma/soysauce/egg/1/011.png");
    soy->to(this, 2).p(73.6f, 103.0f).opacity(180).hide();
    _soy = soy;
}

void Egg::broken() {
    if (_isLock || _knockFinish || _brokentime >= 3) return;
    // k runs from 1 to 3 and the tables are read at k - 1. The guard above stops a fourth knock
    // from reading past their ends.
    const int k = ++_brokentime;
    _isLock = true;
    soundEffect::play(kKnockEffects[k - 1]);
    const float s = _scaleNum;
    std::weak_ptr<Egg> self = std::static_pointer_cast<Egg>(ptr());
    A::line({A::scaleTo(0.1f, 1.05f * s, 0.95f * s), A::scaleTo(0.1f, 0.95f * s, 1.05f * s), A::scaleTo(0.1f, s),
             A::fn([self, k] {
                 Egg* egg = live(self);
                 Main* main = egg ? egg->_layer.get() : nullptr;
                 auto* bowl = main ? main->eggs().bowl() : nullptr;
                 // The first knock only squeezes the egg; chips fly from the second on.
                 if (k < 2 || !bowl) return;
                 const eng::Vec2 at = kChipPlaces[egg->_posid == 2 ? 1 : 0];
                 auto chips = P::newParticle("particle/therma/bodan.plist", at.x, at.y);
                 chips->to(bowl, 111);
                 A::line({A::delay(1.5f), A::remove()}).at(chips);
             })})
        .at(this);
    const std::string prefix = "therma/egg/" + std::to_string(_type) + "/" + std::to_string(k) + "/0";
    // Runs beside the squeeze above, and its end, not the squeeze's, frees the egg. The third
    // knock of type 1 plays 7 frames at 0.1 s, against 0.3 s for the squeeze.
    A::line({A::file(prefix, kKnockFrames[_type == 2 ? 1 : 0][k - 1], 0.1f), A::fn([this, k] {
                 _isLock = false;
                 Main* main = _layer.get();
                 if (k == 3) {
                     _knockFinish = true;
                     // Locks again what was just freed, as a finished egg takes no more knocks.
                     // eggFinished comes before the count is read below, so the egg that completes
                     // the pair is the one that moves the bowl.
                     _isLock = true;
                     if (main) main->eggs().eggFinished();
                 }
                 if (!main) return;
                 EggStage& eggs = main->eggs();
                 eggs.guideEggKnock();
                 if (eggs.eggFinishcount() == 2) {
                     eggs.bowlOutIn();
                     eggs.removeGuideKnock();
                 }
             })})
        .at(this);
}

void Egg::changeEgg(int index) {
    common::PMethod.changeNewAnchorP(this, {0.5f, 0.5f});
    display("therma/egg/egg.png");
    // Index 2 takes the second shift and any other index the first.
    p(p() + kPeelShift[index == 2 ? 1 : 0]);
    if (auto* shadow = live(_shadow)) shadow->p(68.9f, 8.9f);
}

void Egg::addSoysauce() {
    Main* main = _layer.get();
    // Just the egg at place 1 starts the sound, so two dressed eggs do not double it. The handle
    // goes to the stage, where showfinish finds it to fade it out.
    if (main && _posid == 1) main->eggs().setPaticleEffect(soundEffect::play("23727029"));
    auto sparkle = P::newParticle("particle/saltbling.plist", cw() / 2, ch() / 2);
    sparkle->to(this, 11);
    if (auto* soy = live(_soy)) {
        soy->show();
        A::file("therma/soysauce/egg/1/0", 11, 0.1f).at(soy);
    }
}

void Egg::showfinish(int index) {
    Main* main = _layer.get();
    if (main && main->eggs().paticleEffect()) common::PMethod.musicFadeOut(this, main->eggs().paticleEffect(), 0.5f);
    display("therma/egg/egg.png");
    if (auto* soy = live(_soy)) soy->display("therma/soysauce/egg/1/011.png").show();
    if (auto* shadow = live(_shadow)) shadow->hide();
    const float X = host::settings().X_OFFSET;
    const eng::Vec2 mouth = index == 1 ? eng::Vec2{320 + X, 130} : eng::Vec2{702 + X, 175};
    // Shrinking and jumping share the same 0.3 s; the sound follows, and 0.15 s later the egg is
    // hidden, not removed.
    A::line({A::union_({A::scaleTo(0.3f, 0.2f), A::jumpTo(0.3f, mouth, 30, 1)}),
             A::fn([] { soundEffect::play("23730045"); }), A::delay(0.15f), A::hide()})
        .at(this);
}

}  // namespace therma
