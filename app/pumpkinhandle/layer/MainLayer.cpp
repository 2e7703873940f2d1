/*
 * Builds the board, the waiting pumpkin and the swipe strip, then moves the play on as the stage
 * nodes call back into it. Strokes that start off the pumpkin are passed to its strokeMoved, so
 * both ways of slashing share one distance and one broken flag. The child nodes are owned by the
 * scene tree and held here through weak handles, which are tested before use.
 */
#include "app/pumpkinhandle/layer/MainLayer.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinhandle/node/Cutfruit.h"
#include "app/pumpkinhandle/node/Kitchen.h"
#include "app/pumpkinhandle/node/Pumpkin.h"
#include "app/pumpkinhandle/node/Spoon.h"
#include "engine/nodes/MotionStreak.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Screen.h"
#include "framework/U.h"
#include "host/Game.h"
#include "host/Settings.h"

namespace pumpkinhandle {

using namespace dv;
using eng::Vec2;

namespace {

// The waits of the five pieces dropping onto the plate, in table order (times 2/3 s).
constexpr std::array<float, 5> kBlockDelays{0, 0.1f, 0.15f, 0.2f, 0.25f};

using eng::live;

}  // namespace

Main::Main() { setClassName("Main"); }

void Main::onRender() {
    LayerTouch::onRender();
    const float X = host::settings().X_OFFSET;
    loadKitchen(this);

    // Fully transparent: the strip is there only for its bounding box, which inSwipeZone tests.
    auto zone = U::loadNodeMask({.contentSize = {360, 80}, .color = {255, 255, 255}, .opacity = 0});
    zone->to(this, 100).p(480 + X, 170);
    _linemask = zone;

    auto plank = D::img("pumpkinhandle/plank.png");
    plank->to(this, 0).p(V::w_2() - 10, 183.4f);
    D::img("pumpkinhandle/plank2.png")->to(plank, -1).p(plank->cw() / 2, plank->ch() / 2);
    _plank = plank;

    auto pumpkin = std::make_shared<Pumpkin>(
        Pumpkin::Params{.layer = this, .image = "pumpkinhandle/3.png", .iniP = {V::w_2(), 200}});
    // Waits 200 points above the top edge until actionIn makes it jump to iniP.
    pumpkin->to(this, 2).p(V::w_2(), V::h() + 200);
    _pumpkin = pumpkin;

    auto streak = eng::MotionStreak::create(0.3f, 1, 10, {255, 255, 255}, "common/streak.png");
    addChild(streak, 1999);
    _streak = streak;
}

void Main::startPlay() {
    Pumpkin* pumpkin = live(_pumpkin);
    if (!pumpkin || _starplay) return;
    // Both this layer and the pumpkin refuse touches until _starplay is set, so no stroke counts
    // before the landing callback has run.
    pumpkin->actionIn([this] {
        _streakopen = true;
        _starplay = true;
        _stage = Stage::Slashing;
    });
}

void Main::streakTo(Vec2 p, bool fresh) {
    if (!_streakopen) return;
    auto streak = _streak.lock();
    if (!eng::alive(streak)) return;
    // Without the reset the trail would stretch from the end of the last stroke to the new finger
    // position.
    if (fresh) streak->reset();
    streak->setPosition(p);
}

void Main::stopSpoonVoice() {
    if (!_spoonVoice) return;
    sound::stopSound(_spoonVoice);
    _spoonVoice = 0;
}

bool Main::inSwipeZone(Vec2 p) const {
    auto zone = _linemask.lock();
    // A child's box is given in its parent's space, so the touch point is converted into this
    // layer's space first.
    return eng::alive(zone) && zone->getBoundingBox().contains(convertToNodeSpace(p));
}

TouchBegan Main::onTouchBegan(float x, float y) {
    if (!_starplay) return false;
    streakTo({x, y}, true);
    return !_isTouchInPumpkin;
}

TouchMoved Main::onTouchMoved(float x, float y) {
    streakTo({x, y}, false);
    if (_isTouchInPumpkin) return {};
    Pumpkin* pumpkin = live(_pumpkin);
    if (!pumpkin || !inSwipeZone({x, y})) return {};
    // Every later stroke is measured from where a finger first entered the zone.
    if (!_moveInPumpkin) {
        // Entering the zone at x 300 sets _beginp to 300; strokeMoved then breaks the pumpkin once
        // x goes above 330 or below 270. The guide line goes as soon as the stroke counts.
        _moveInPumpkin = true;
        pumpkin->_beginp = x;
        pumpkin->_dis = 0;
        pumpkin->removeLine();
    }
    pumpkin->strokeMoved(x, y);
    return {};
}

void Main::onTouchEnded(float, float) {
    if (_isTouchInPumpkin) return;
    // The stroke ended without a cut, so the dashed line comes back; loadCutLine does nothing if
    // one is still there.
    if (Pumpkin* pumpkin = live(_pumpkin); pumpkin && !pumpkin->_isbroken) pumpkin->loadCutLine();
}

void Main::loadSpoon() {
    const float X = host::settings().X_OFFSET;
    auto spoon = std::make_shared<Spoon>(
        Spoon::Params{.layer = this, .image = "pumpkinhandle/spoon.png", .iniP = {817.7f + X, 290}});
    spoon->to(this, 10).rotate(-30).anchor(0.8f, 0.5f).p(V::w() + 100, 290);
    _spoon = spoon;
    _stage = Stage::Spoon;
    spoon->actionIn();
}

void Main::loadCutLayer() {
    _stage = Stage::Cutting;
    auto cut = common::CutFruitLayer::create({.layer = this});
    _cutFruitLayer = cut;
    cut->to(this, 10);
}

std::shared_ptr<eng::Node> Main::loadCutFruit() {
    auto fruit = std::make_shared<Cutfruit>(Cutfruit::Params{.layer = this, .image = "pumpkinhandle/4.png"});
    fruit->to(this, 1).scale(1).p(466.5f + host::settings().X_OFFSET, 200);
    _cutFruit = fruit;
    // closeStreak has normally shut the trail when the lid rose; shutting it here too keeps
    // streakTo idle during the cutting.
    _streakopen = false;
    return fruit;
}

void Main::cutOver() {
    _stage = Stage::Gathering;
    loadPlate();
}

void Main::loadPlate() {
    // A second plate would come with a second set of pieces and replace the handles in _foodTab.
    if (live(_plate)) return;
    const float X = host::settings().X_OFFSET;
    auto plate = D::img("pumpkincook/plate.png");
    plate->to(this, 20).p(-200, 125);
    A::line({A::delay(0.5f), A::fn([] { soundEffect::play("23723008"); }),
             A::easing("backout", A::moveTo(0.3f, {150 + X, 125}))})
        .at(plate);
    _plate = plate;
    _foodTab.clear();
    // The pieces are created hidden and kept in table order, because showBlock pairs them with
    // kBlockDelays by index.
    for (auto& block : loadBlocks(plate.get(), true)) _foodTab.push_back(block);
}

void Main::showBlock() {
    if (_blocksShown) return;
    _blocksShown = true;
    _stage = Stage::PlateShow;
    for (size_t k = 0; k < _foodTab.size() && k < kBlockDelays.size(); ++k) {
        Block* block = live(_foodTab[k]);
        if (!block) continue;
        block->p(block->originPos + Vec2{0, 50}).show();
        // Each piece starts 50 points above its place. The last one waits 0.25 * 2 / 3 = 0.167 s
        // and jumps for 0.2 s, so it lands after about 0.37 s, well within the 1 s that plateOut
        // waits before moving the plate.
        A::line({A::delay(kBlockDelays[k] * 2 / 3), A::jumpTo(0.2f, block->originPos, 20, 1), A::fn([block] {
                     P::newParticle("particle/fruits/fangmangguo.plist", block->cw() / 2, 0)->to(block, -1);
                     common::PMethod.shakeNodeDuang(block);
                 })})
            .at(block);
    }
    plateOut();
}

void Main::plateOut() {
    Sprite* plate = live(_plate);
    if (!plate) return;
    // The change of scene is the last step of the plate's own action, so the plate has to stay in
    // place until the 1 s wait and the 0.3 s slide are over.
    A::line({A::delay(1), A::moveBy(0.3f, {-V::w_2(), 0}), A::fn([] { host::game().enterScene("pumpkincook"); })})
        .at(plate);
}

}  // namespace pumpkinhandle
