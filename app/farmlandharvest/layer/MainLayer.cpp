/*
 * Runs the harvest row by row and then hands over to the spreading. _index names the current row
 * and decides the harvester's height and depth and which plants can be cut. harvesterEnter and
 * finishLine call each other in turn through the callbacks of their moves until row 3, where
 * finishLine pans to screen 2 instead. The harvester is looked up again in each callback, and a
 * step that finds none does nothing to it.
 */
#include "app/farmlandharvest/layer/MainLayer.h"

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/farmlandharvest/node/Harvester.h"
#include "app/farmlandharvest/node/Loading.h"
#include "app/farmlandharvest/node/Pandaencourage.h"
#include "app/farmlandharvest/node/Rice.h"
#include "app/farmlandharvest/scene/FarmlandharvestScene.h"
#include "framework/A.h"
#include "framework/Screen.h"

namespace farmlandharvest {

using namespace dv;
using eng::Vec2;

namespace {

using common::X;
using common::Y;

// The drive sound: the stretch from 0.81 s to 7.8 s repeats while the harvester drives.
constexpr double kDriveLoopEnd = 7.8;
constexpr double kDriveLoopStart = 0.81;

}  // namespace

Main::Main() { setClassName("Main"); }

// Rows count from 1 at the top: without Y() they lie at 340, 250 and 160, each 105 above its
// plants at 235, 145 and 55.
float Main::rowY(int row) { return 340 - 90 * static_cast<float>(row - 1) + Y(); }

Harvester* Main::harvester() const { return eng::alive(_harvester) ? _harvester.get() : nullptr; }

void Main::onRender() {
    Farmland::onRender();
    _spreading.loadGrassmat();
    loadRice();
    loadHarvester();
    auto* scene = dynamic_cast<Farmlandharvest*>(getScene());
    if (scene && scene->_isSpread) {
        // Row 3 takes finishLine straight to the pan. The harvester must be loaded by now, as
        // finishLine returns at once without one.
        _index = 3;
        finishLine();
    }
}

void Main::onEnterTransitionFinish() { _autumnEffect = soundEffect::play("23729016"); }

void Main::onExitTransitionStart() {
    Farmland::onExitTransitionStart();
    if (_autumnEffect) common::PMethod.musicFadeOut(this, _autumnEffect, 0.2f);
}

// ---- harvest ----------------------------------------------------------------------------

void Main::loadRice() {
    for (int i = 1; i <= kRows; ++i) {
        auto& row = _rice[static_cast<size_t>(i - 1)];
        auto& pos = _ricePos[static_cast<size_t>(i - 1)];
        for (int j = 1; j <= kColumns; ++j) {
            const Vec2 at{_riceBeginPos.x + _riceDistanceX * static_cast<float>(j - 1) + X(),
                          _riceBeginPos.y - _riceDistanceY * static_cast<float>(i - 1) + Y()};
            // Plants of row i get 10 * i + 1 and the harvester 10 * _index: in row 2 it stands at
            // 20, behind that row's plants at 21 and in front of row 1's at 11.
            auto plant = std::make_shared<Rice>(Rice::Params{.main = this, .colnum = j, .zorderNum = 10 * i + 1});
            plant->to(this, 10 * i + 1).p(at);
            row.push_back(plant);
            pos.push_back(at);
        }
    }
}

void Main::loadHarvester() {
    _harvester = std::make_shared<Harvester>(Harvester::Params{
        .file = "bone/farmlandharvest/sj_sgj", .armatureName = "sj_sgj", .animName = "sgj_qd", .main = this});
    _harvester->to(this, 10 * _index).p(-170, rowY(_index)).scale(0.9f);
}

void Main::harvesterEnter(bool isfirst) {
    Harvester* h = harvester();
    if (!h) return;
    _stage = Stage::DriveIn;
    if (isfirst) soundVoice::play("237141");
    h->show();
    carMoveEffect();
    A::line({A::moveTo(0.8f, {100 + X(), rowY(_index)}), A::fn([this] {
                 stopMoveEffect();
                 // Started once and kept over the rows. It stays 0 when the harvest is skipped, so
                 // dumpRice tests it before use.
                 if (!_carEffect) _carEffect = soundEffect::play("23722001");
                 if (Harvester* hv = harvester()) {
                     hv->harvesterBreath();
                     hv->setLock(false);
                 }
                 _stage = Stage::Harvest;
                 loadGuide();
             })})
        .at(h);
}

void Main::carMoveEffect() {
    const SoundHandle handle = soundEffect::play("23722002");
    _handle = handle;
    // At 7.8 s the sound jumps back to 0.81 s, a loop of 6.99 s. The handle is captured by value,
    // so the jump stays with this sound even when _handle has moved on to another.
    sound::setTimeCallback(handle, kDriveLoopEnd, [handle] { sound::setCurrentTime(handle, kDriveLoopStart); });
}

void Main::stopMoveEffect() {
    // Takes away only the jump back. A caller that also wants the sound ended calls stopSound and
    // zeroes _handle afterwards, not before, since this line needs the handle.
    if (_handle) sound::clearTimeCallback(_handle);
}

// Cuts at most one plant a call, the leftmost one still standing, and answers true only for a cut.
// The blade reaches 140 ahead of the harvester: a first plant at 300 + X() is absorbed once the
// harvester is past 120 + X() and cut once it is past 140 + X().
bool Main::isTouchRice() {
    Harvester* h = harvester();
    if (!h || _index < 1 || _index > kRows) return false;
    const float hx = h->getPosition().x;
    const auto& row = _rice[static_cast<size_t>(_index - 1)];
    const auto& pos = _ricePos[static_cast<size_t>(_index - 1)];
    for (size_t j = 0; j < row.size(); ++j) {
        Rice* plant = row[j].get();
        if (!eng::alive(plant) || plant->_beingBroken) continue;
        const float x = pos[j].x;
        if (hx + 140 > x - 40) plant->absorb();
        if (hx + 140 > x - 20) {
            h->harvesterRice();
            plant->brokenField(_index);
            // The last plant falls only when those to its left are gone or breaking, since the
            // loop would have returned at one of them; so this is the end of the row.
            if (j + 1 == row.size()) finishLine();
            return true;
        }
    }
    return false;
}

void Main::riceBackBreath() {
    if (_index < 1 || _index > kRows) return;
    for (auto& plant : _rice[static_cast<size_t>(_index - 1)])
        if (eng::alive(plant) && !plant->_beingBroken) plant->backBreath();
}

void Main::finishLine() {
    Harvester* h = harvester();
    if (!h) return;
    h->setLock(true);
    const int r = _index;
    if (r < kRows) {
        _stage = Stage::RowExit;
        cancelGuide();
        A::line({A::delay(0.2f), A::moveTo(1, {V::w() + 156, rowY(r)}), A::fn([this] {
                     stopMoveEffect();
                     sound::stopSound(_handle);
                     _handle = 0;
                     // The row changes only once the harvester is past the right edge, so height,
                     // depth and the plants to cut switch together while it is out of sight.
                     ++_index;
                     if (Harvester* hv = harvester()) {
                         hv->p(-170, rowY(_index));
                         hv->setLocalZOrder(10 * _index);
                     }
                     harvesterEnter(false);
                 })})
            .at(h);
        return;
    }
    _stage = Stage::Pan;
    const Vec2 dump{_originNew + V::w() / 2 + 247, V::h() / 2 - 45.3f};
    // The pan and the drive start together after 0.2 s. The rake and the grid are made on arrival,
    // before dumpRice starts the chain that leads to the raking.
    A::line({A::delay(0.2f), A::fn([this] { turnNext(); }), A::moveTo(1.5f, dump), A::fn([this] {
                 soundEffect::play("23730006");
                 stopMoveEffect();
                 _spreading.loadRake();
                 if (Harvester* hv = harvester()) hv->harvesterStandby();
                 _spreading.getStrokePoint();
                 _spreading.dumpRice();
             })})
        .at(h);
}

void Main::loadGuide() {
    if (_guideHarvester) return;
    _guideHarvester = A::line({A::delay(3), A::fn([this] {
                                   Harvester* h = harvester();
                                   if (!h) return;
                                   // The focus comes with the first hint only; after it, or after
                                   // a call of cancelGuide, the hand comes alone.
                                   if (_firstGuide) {
                                       common::PMethod.focusOn(h, this);
                                       _firstGuide = false;
                                   }
                                   common::PMethod.addHandMove(h, this, 0, 0, {200, 0}, 3);
                               })})
                          .at(this);
}

void Main::cancelGuide() {
    if (_guideHarvester) {
        _guideHarvester->stop();
        _guideHarvester.reset();
        common::PMethod.removefocus(this);
        common::PMethod.removeGuide(this);
    }
    _firstGuide = false;
}

// ---- the end ----------------------------------------------------------------------------

void Main::loadFinishPanda() {
    _stage = Stage::Cheer;
    auto panda = std::make_shared<Pandaencourage>(this);
    panda->to(this, 1000).p(_originNew + V::w() / 2 - 400, -100);
    panda->initClothes("autumn");
    panda->play("fpb_cc1", 0, 0);
    soundEffect::play("23722017");
    A::moveBy(0.3f, {0, 100}).at(panda);
}

void Main::enterNext() {
    _stage = Stage::Passage;
    auto loading = std::make_shared<Loading>(this);
    loading->to(this, 9999).p(V::w_2() + _originNew, V::h_2());
}

}  // namespace farmlandharvest
