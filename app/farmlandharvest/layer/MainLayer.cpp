#include "app/farmlandharvest/layer/MainLayer.h"

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/farmlandharvest/node/Bar.h"
#include "app/farmlandharvest/node/Harvester.h"
#include "app/farmlandharvest/node/Loading.h"
#include "app/farmlandharvest/node/Pandaencourage.h"
#include "app/farmlandharvest/node/Rake.h"
#include "app/farmlandharvest/node/Rice.h"
#include "app/farmlandharvest/node/Sunsprite.h"
#include "app/farmlandharvest/node/TextureSprite.h"
#include "app/farmlandharvest/scene/FarmlandharvestScene.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Native.h"
#include "framework/Screen.h"
#include "host/Settings.h"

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

float Main::rowY(int row) { return 340 - 90 * static_cast<float>(row - 1) + Y(); }

Harvester* Main::harvester() const { return eng::alive(_harvester) ? _harvester.get() : nullptr; }

using eng::live;

TextureSprite* Main::grassmat() const { return live(_grassmat); }
Rake* Main::rakeNode() const { return live(_rakeNode); }
Sunsprite* Main::sunNode() const { return live(_sunNode); }
Bar* Main::progressBar() const { return live(_progressBar); }

void Main::onRender() {
    Farmland::onRender();
    loadGrassmat();
    loadRice();
    loadHarvester();
    auto* scene = dynamic_cast<Farmlandharvest*>(getScene());
    if (scene && scene->_isSpread) {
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
    sound::setTimeCallback(handle, kDriveLoopEnd, [handle] { sound::setCurrentTime(handle, kDriveLoopStart); });
}

void Main::stopMoveEffect() {
    if (_handle) sound::clearTimeCallback(_handle);
}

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
    A::line({A::delay(0.2f), A::fn([this] { turnNext(); }), A::moveTo(1.5f, dump), A::fn([this] {
                 soundEffect::play("23730006");
                 stopMoveEffect();
                 loadRake();
                 if (Harvester* hv = harvester()) hv->harvesterStandby();
                 getStrokePoint();
                 dumpRice();
             })})
        .at(h);
}

void Main::loadGuide() {
    if (_guideHarvester) return;
    _guideHarvester = A::line({A::delay(3), A::fn([this] {
                                   Harvester* h = harvester();
                                   if (!h) return;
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

// ---- spreading --------------------------------------------------------------------------

void Main::loadGrassmat() {
    const float w = V::w();
    auto mat = std::make_shared<TextureSprite>(this);
    mat->to(_emptyNode, 9).p(_originNew, -124).scale(0.8f);
    _grassmat = mat;
    struct Tuft {
        const char* file;
        Vec2 at;
    };
    for (const Tuft& t : {Tuft{"farmlandharvest/leftgrass.png", {50, -60}}, Tuft{"farmlandharvest/rightgrass.png", {w - 60, -160}}}) {
        auto tuft = D::img(t.file);
        tuft->to(this, 99).anchor(0.5f, 0).p(t.at);
        treeBreathe(tuft.get());
    }
}

void Main::loadRake() {
    auto rake = std::make_shared<Rake>(this);
    rake->to(this, 10).p(_originNew + V::w(), V::h() / 2 - 112).scale(0.7f).rotate(45).hide();
    rake->setTouchCascadeDetected(true);
    _rakeNode = rake;
}

void Main::getStrokePoint() {
    _strokePoint.clear();
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
            _strokePoint.push_back({_originNew + 210 + X() + 52.5f * static_cast<float>(c), 230 + Y() - 34 * static_cast<float>(r)});
    _totalPoints = static_cast<int>(_strokePoint.size());
}

void Main::dumpRice() {
    _stage = Stage::Dump;
    const float o = _originNew, w = V::w(), h = V::h();
    auto dotted = D::img("farmlandharvest/dottedframe.png");
    dotted->to(this, 9).p(o + w / 2 - 1.5f, h / 2 - 123.9f).scale(0.8f).hide();
    _dottedFrame = dotted;
    auto heap = std::make_shared<Sprite>();
    heap->to(this, 9).p(o + w / 2 + 3.9f, h / 2 - 115.8f).scale(0.64f);
    _grassmatRice = heap;
    auto stream = std::make_shared<Sprite>();
    stream->to(this, 9).p(o + w / 2 + 89.3f, h / 2 - 99.3f).scale(0.8f);
    soundEffect::play("23722008");
    A::line({A::show(), A::file("farmlandharvest/dumprice/begin_", 5, 0.1f), A::file("farmlandharvest/dumprice/continue_", 3, 0.1f),
             A::file("farmlandharvest/dumprice/continue_", 3, 0.1f), A::file("farmlandharvest/dumprice/end_", 7, 0.1f), A::hide()})
        .at(stream);
    A::line({A::delay(0.5f), A::file("farmlandharvest/grassmatrice/frame_", 12, 0.11f)}).at(heap);
    Harvester* hv = harvester();
    if (!hv) return;
    A::line({A::delay(1.82f), A::fn([this] {
                 if (Harvester* h2 = harvester()) h2->harvesterStart();
                 carMoveEffect();
             }),
             A::moveTo(0.8f, {o + w + 200, h / 2 - 50}), A::hide(), A::fn([this] {
                 if (_carEffect) soundEffect::soundSlow(_carEffect, 0, 1, harvester());
                 stopMoveEffect();
                 sound::stopSound(_handle);
                 _handle = 0;
                 enlargeButton();
                 soundVoice::play("237142");
             })})
        .at(hv);
}

void Main::enlargeButton() {
    _stage = Stage::ZoomIn;
    A::line({A::union_({A::scaleTo(1, kZoom), A::moveBy(1, {-0.3f * _originNew, 150})}), A::delay(0.5f),
             A::fn([this] { rakeEnter(); })})
        .at(this);
}

void Main::rakeEnter() {
    Rake* rake = rakeNode();
    if (!rake) return;
    soundEffect::play("23722011");
    rake->show();
    A::line({A::easing("inout", A::moveTo(0.8f, {_originNew + V::w() / 2 + 30, V::h() / 2 - 162}), 3), A::fn([this] {
                 if (auto dotted = _dottedFrame.lock()) dotted->show();
                 if (Rake* r = rakeNode()) r->_lock = false;
                 _stage = Stage::Raking;
                 loadRakeGuide();
             })})
        .at(rake);
}

void Main::pullRice() {
    auto heap = _grassmatRice.lock();
    if (!heap) return;
    A::line({A::file("farmlandharvest/grassmatrice/part2/frame_", 10, 0.05f), A::fn([this] {
                 if (TextureSprite* mat = grassmat()) mat->drawRice();
                 if (auto h = _grassmatRice.lock()) h->hide();
             })})
        .at(heap);
}

void Main::collisionDetection() {
    Rake* rake = rakeNode();
    if (!rake) return;
    const eng::Vec2 head = rake->p() + kRakeHead;
    // Inclusive: a point exactly 17 away counts, also when float places round it by an ulp.
    const double reach2 = static_cast<double>(kGridReach) * kGridReach + 1e-3;
    auto reached = [&](Vec2 pt) {
        const double dx = static_cast<double>(pt.x) - head.x, dy = static_cast<double>(pt.y) - head.y;
        return dx * dx + dy * dy <= reach2;
    };
    const auto before = _strokePoint.size();
    std::erase_if(_strokePoint, reached);
    _count += static_cast<int>(before - _strokePoint.size());
    _ratio = _totalPoints ? static_cast<double>(_count) / _totalPoints : 0;
}

bool Main::checkFinish(double threshold) {
    if (!(_ratio > threshold)) return false;
    if (TextureSprite* mat = grassmat()) {
        for (Vec2 pt : _strokePoint) mat->eraseTexture({(pt.x - _originNew - 100) * 1.25f, (pt.y + 80) * 1.25f}, true);
    }
    _strokePoint.clear();
    spreadParticleShow();
    cancelRakeGuide();
    rakeOut();
    if (TextureSprite* mat = grassmat()) mat->removeFrame();
    return true;
}

void Main::loadRakeGuide() {
    Rake* rake = rakeNode();
    if (!rake) return;
    common::PMethod.openGuide(rake, 0.7f);
    if (_guideRake && _guideRake->isRunning()) return;
    _guideRake = A::line({A::delay(3), A::fn([this] {
                              if (auto dotted = _dottedFrame.lock())
                                  _frameGuide = A::cycle({A::fadeTo(0.5f, 0), A::fadeTo(0.5f, 255)}).at(dotted);
                          })})
                     .at(this);
}

void Main::cancelRakeGuide() {
    if (Rake* rake = rakeNode()) {
        common::PMethod.stopGuide(rake);
        rake->scale(0.7f);
    }
    if (_guideRake) _guideRake->stop();
    if (_frameGuide) _frameGuide->stop();
    _guideRake.reset();
    _frameGuide.reset();
    if (auto dotted = _dottedFrame.lock()) dotted->opacity(255);
}

void Main::rakeShake() {
    Rake* rake = rakeNode();
    if (!rake || (_rakeShakeAct && _rakeShakeAct->isRunning())) return;
    _rakeShakeAct = A::line({A::scaleTo(0.1f, 1.15f, 0.85f), A::scaleTo(0.1f, 1), A::delay(0.3f), A::fn([this] { closeRakeShake(); })})
                        .at(rake->_part1);
}

void Main::closeRakeShake() {
    if (!_rakeShakeAct) return;
    _rakeShakeAct->stop();
    _rakeShakeAct.reset();
    if (Rake* rake = rakeNode()) rake->_part1->scale(1);
}

void Main::spreadParticleShow() {
    soundEffect::play("23720016");
    auto p = P::newParticle("particle/farmlandharvest/puwan.plist", _originNew, -100);
    p->to(_emptyNode, 99);
    _spreadParticle = p;
}

void Main::rakeOut() {
    Rake* rake = rakeNode();
    if (!rake) return;
    _stage = Stage::RakeExit;
    A::line({A::delay(1), A::fn([] { soundEffect::play("23722012"); }),
             A::easing("sinein", A::moveTo(0.5f, {_originNew + V::w(), rake->py()})), A::hide(), A::fn([this] { narrowButton(); })})
        .at(rake);
}

void Main::narrowButton() {
    _stage = Stage::ZoomOut;
    soundVoice::play("237143");
    A::union_({A::fn([this] { loadSun(); }), A::scaleTo(1, 1), A::moveBy(1, {0.3f * _originNew, -150})}).at(this);
}

// ---- drying and end ---------------------------------------------------------------------

void Main::loadSun() {
    if (auto dotted = _dottedFrame.lock()) dotted->hide();
    const float o = _originNew, w = V::w(), h = V::h();
    auto sun = std::make_shared<Sunsprite>(
        Sunsprite::Params{.file = "bone/yuty", .armatureName = "taiyang", .animName = "taiyang_huxi", .layer = this});
    sun->to(this, 15).p(o + w / 2 + 300, h / 2 + 500).scale(0.9f);
    _sunNode = sun;
    A::line({A::delay(1), A::fn([] { soundEffect::play("23722014"); }), A::sinTo(0.5f, {o + w / 2, h / 2 + 150 + Y()}, 5, 3),
             A::fn([this] {
                 if (Sunsprite* s = sunNode()) s->_canTouch = true;
                 _stage = Stage::Drying;
                 loadGuideSun();
             })})
        .at(sun);
    loadProgressBar();
    NV::removeAd();
}

void Main::loadProgressBar() {
    auto bar = std::make_shared<Bar>(Bar::Params{.layer = this, .image = "farmlandharvest/bottom.png", .totalTime = 6});
    bar->to(this, 0);
    _progressBar = bar;
}

void Main::loadGuideSun() {
    if (_guideSun) return;
    _guideSun = A::line({A::delay(3), A::fn([this] {
                             if (Sunsprite* s = sunNode()) common::PMethod.addTouchHand(s, this, _originNew, 0);
                         })})
                    .at(this);
}

void Main::cancelGuideSun() {
    if (!_guideSun) return;
    _guideSun->stop();
    _guideSun.reset();
    common::PMethod.removeGuide(this);
}

void Main::sunParticleShow() {
    if (eng::alive(_sunPticle)) return;
    auto p = P::newParticle("particle/farmlandharvest/yangguang.plist", _originNew + V::w() / 2, V::h() / 2);
    p->setPositionType(eng::ParticlePositionType::Grouped);
    p->to(this, 10);
    _sunPticle = p;
}

void Main::hideSunParticle() {
    if (auto p = _sunPticle.lock()) {
        p->stopSystem();
        p->removeFromParent(true);
    }
    _sunPticle.reset();
}

void Main::dryParticleShow() {
    if (eng::alive(_dryParticle)) return;
    auto p = P::newParticle("particle/farmlandharvest/reqi.plist", _originNew + 17, -215);
    p->setPositionType(eng::ParticlePositionType::Grouped);
    p->to(_emptyNode, 99);
    _dryParticle = p;
}

void Main::hideDryParticle() {
    if (auto p = _dryParticle.lock()) {
        p->stopSystem();
        p->removeFromParent(true);
    }
    _dryParticle.reset();
}

void Main::finishParticleShow() {
    soundEffect::play("23720017");
    auto p = P::newParticle("particle/farmlandharvest/shaiwan.plist", _originNew, -100);
    p->to(_emptyNode, 99);
    _finishParticle = p;
}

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
