/*
 * Carries the rice from the harvester's dump to a mat raked smooth, as a chain in which the end of
 * one move starts the next step and most steps set the main layer's stage. While raking, grid
 * points near the rake's head are struck off a list, and their share of the total decides when the
 * work is done. The rake and the grid must be made before the raking starts. Nodes are held weakly
 * and looked up again in the callbacks.
 */
#include "app/farmlandharvest/layer/SpreadingStage.h"

#include <algorithm>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/Harvester.h"
#include "app/farmlandharvest/node/Rake.h"
#include "app/farmlandharvest/node/TextureSprite.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace farmlandharvest {

using namespace dv;
using common::X;
using common::Y;
using eng::live;
using eng::Vec2;

TextureSprite* SpreadingStage::grassmat() const { return live(_grassmat); }
Rake* SpreadingStage::rakeNode() const { return live(_rakeNode); }
Sprite* SpreadingStage::grassmatRice() const { return live(_grassmatRice); }
Sprite* SpreadingStage::dottedFrame() const { return live(_dottedFrame); }

void SpreadingStage::loadGrassmat() {
    Main& m = main();
    const float w = V::w();
    auto mat = std::make_shared<TextureSprite>(&m);
    // checkFinish undoes this scale of 0.8 with its factor 1.25 when it turns layer places into
    // mat places; the two must change together.
    mat->to(m._emptyNode, 9).p(m._originNew, -124).scale(0.8f);
    _grassmat = mat;
    struct Tuft {
        const char* file;
        Vec2 at;
    };
    for (const Tuft& t : {Tuft{"farmlandharvest/leftgrass.png", {50, -60}}, Tuft{"farmlandharvest/rightgrass.png", {w - 60, -160}}}) {
        auto tuft = D::img(t.file);
        tuft->to(&m, 99).anchor(0.5f, 0).p(t.at);
        m.treeBreathe(tuft.get());
    }
}

void SpreadingStage::loadRake() {
    Main& m = main();
    auto rake = std::make_shared<Rake>(&m);
    // Waits hidden at the right edge of screen 2; rakeEnter shows it and rakeOut sends it back to
    // this x.
    rake->to(&m, 10).p(m._originNew + V::w(), V::h() / 2 - 112).scale(0.7f).rotate(45).hide();
    rake->setTouchCascadeDetected(true);
    _rakeNode = rake;
}

void SpreadingStage::getStrokePoint() {
    const float o = main()._originNew;
    _strokePoint.clear();
    // The points use the main layer's coordinates, as the rake does, so the zoom does not disturb
    // their comparison. Without X() and Y() the first lies 210 right of _originNew at y 230, the
    // next one below it at 196.
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r)
            _strokePoint.push_back({o + 210 + X() + 52.5f * static_cast<float>(c), 230 + Y() - 34 * static_cast<float>(r)});
    // Kept apart because the list shrinks during the raking.
    _totalPoints = static_cast<int>(_strokePoint.size());
}

void SpreadingStage::dumpRice() {
    Main& m = main();
    m.setStage(Stage::Dump);
    const float o = m._originNew, w = V::w(), h = V::h();
    auto dotted = D::img("farmlandharvest/dottedframe.png");
    dotted->to(&m, 9).p(o + w / 2 - 1.5f, h / 2 - 123.9f).scale(0.8f).hide();
    _dottedFrame = dotted;
    auto heap = std::make_shared<Sprite>();
    heap->to(&m, 9).p(o + w / 2 + 3.9f, h / 2 - 115.8f).scale(0.64f);
    _grassmatRice = heap;
    auto stream = std::make_shared<Sprite>();
    stream->to(&m, 9).p(o + w / 2 + 89.3f, h / 2 - 99.3f).scale(0.8f);
    soundEffect::play("23722008");
    A::line({A::show(), A::file("farmlandharvest/dumprice/begin_", 5, 0.1f), A::file("farmlandharvest/dumprice/continue_", 3, 0.1f),
             A::file("farmlandharvest/dumprice/continue_", 3, 0.1f), A::file("farmlandharvest/dumprice/end_", 7, 0.1f), A::hide()})
        .at(stream);
    A::line({A::delay(0.5f), A::file("farmlandharvest/grassmatrice/frame_", 12, 0.11f)}).at(heap);
    Harvester* hv = m.harvester();
    if (!hv) return;
    // The heap's pictures end after 0.5 + 12 * 0.11 = 1.82 s and the stream's 18 pictures after
    // 1.8 s, so the harvester leaves when both are done.
    A::line({A::delay(1.82f), A::fn([this] {
                 Main& m2 = main();
                 if (Harvester* h2 = m2.harvester()) h2->harvesterStart();
                 m2.carMoveEffect();
             }),
             A::moveTo(0.8f, {o + w + 200, h / 2 - 50}), A::hide(), A::fn([this] {
                 Main& m2 = main();
                 if (m2._carEffect) soundEffect::soundSlow(m2._carEffect, 0, 1, m2.harvester());
                 m2.stopMoveEffect();
                 sound::stopSound(m2._handle);
                 m2._handle = 0;
                 enlargeButton();
                 soundVoice::play("237142");
             })})
        .at(hv);
}

void SpreadingStage::enlargeButton() {
    Main& m = main();
    m.setStage(Stage::ZoomIn);
    // narrowButton makes the exact opposite move, which brings the layer back to its place; the
    // amounts must stay equal.
    A::line({A::union_({A::scaleTo(1, kZoom), A::moveBy(1, {-0.3f * m._originNew, 150})}), A::delay(0.5f),
             A::fn([this] { rakeEnter(); })})
        .at(&m);
}

void SpreadingStage::rakeEnter() {
    Rake* rake = rakeNode();
    if (!rake) return;
    const float o = main()._originNew;
    soundEffect::play("23722011");
    rake->show();
    A::line({A::easing("inout", A::moveTo(0.8f, {o + V::w() / 2 + 30, V::h() / 2 - 162}), 3), A::fn([this] {
                 if (auto dotted = _dottedFrame.lock()) dotted->show();
                 // Unlocked only on arrival, together with the change to the Raking stage.
                 if (Rake* r = rakeNode()) r->_lock = false;
                 main().setStage(Stage::Raking);
                 loadRakeGuide();
             })})
        .at(rake);
}

void SpreadingStage::pullRice() {
    auto heap = _grassmatRice.lock();
    if (!heap) return;
    // The 10 pictures take half a second. The mat then draws its own rice in the same callback
    // that hides the heap, so the mat is not seen bare in between.
    A::line({A::file("farmlandharvest/grassmatrice/part2/frame_", 10, 0.05f), A::fn([this] {
                 if (TextureSprite* mat = grassmat()) mat->drawRice();
                 if (auto h = _grassmatRice.lock()) h->hide();
             })})
        .at(heap);
}

void SpreadingStage::collisionDetection() {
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
    // A reached point leaves the list, so raking the same spot again adds nothing. If 30 of 40
    // points are reached, _ratio is 0.75.
    std::erase_if(_strokePoint, reached);
    _count += static_cast<int>(before - _strokePoint.size());
    _ratio = _totalPoints ? static_cast<double>(_count) / _totalPoints : 0;
}

// The comparison is strict: a ratio of 0.75 does not pass a threshold of 0.75. _ratio keeps its
// value after the finish, so the caller must stop asking once it gets true; another call would run
// the burst and rakeOut again.
bool SpreadingStage::checkFinish(double threshold) {
    if (!(_ratio > threshold)) return false;
    const float o = main()._originNew;
    if (TextureSprite* mat = grassmat()) {
        // Gives the mat the points the rake did not reach. The grid's first point, without X() and
        // Y(), becomes (210 - 100) * 1.25 = 137.5 and (230 + 80) * 1.25 = 387.5.
        for (Vec2 pt : _strokePoint) mat->eraseTexture({(pt.x - o - 100) * 1.25f, (pt.y + 80) * 1.25f}, true);
    }
    _strokePoint.clear();
    spreadParticleShow();
    cancelRakeGuide();
    rakeOut();
    if (TextureSprite* mat = grassmat()) mat->removeFrame();
    return true;
}

void SpreadingStage::loadRakeGuide() {
    Rake* rake = rakeNode();
    if (!rake) return;
    common::PMethod.openGuide(rake, 0.7f);
    // While the 3 s wait is running, a further call does not start a second one.
    if (_guideRake && _guideRake->isRunning()) return;
    _guideRake = A::line({A::delay(3), A::fn([this] {
                              if (auto dotted = _dottedFrame.lock())
                                  _frameGuide = A::cycle({A::fadeTo(0.5f, 0), A::fadeTo(0.5f, 255)}).at(dotted);
                          })})
                     .at(&main());
}

void SpreadingStage::cancelRakeGuide() {
    if (Rake* rake = rakeNode()) {
        common::PMethod.stopGuide(rake);
        rake->scale(0.7f);
    }
    if (_guideRake) _guideRake->stop();
    if (_frameGuide) _frameGuide->stop();
    _guideRake.reset();
    _frameGuide.reset();
    // The blink may have been stopped half faded, so full opacity is put back by hand.
    if (auto dotted = _dottedFrame.lock()) dotted->opacity(255);
}

void SpreadingStage::rakeShake() {
    Rake* rake = rakeNode();
    if (!rake || (_rakeShakeAct && _rakeShakeAct->isRunning())) return;
    // One shake with its pause takes 0.1 + 0.1 + 0.3 = 0.5 s, and calls within that time do
    // nothing. It scales _part1, which leaves the rake's own 0.7 alone.
    _rakeShakeAct = A::line({A::scaleTo(0.1f, 1.15f, 0.85f), A::scaleTo(0.1f, 1), A::delay(0.3f), A::fn([this] { closeRakeShake(); })})
                        .at(rake->_part1);
}

void SpreadingStage::closeRakeShake() {
    if (!_rakeShakeAct) return;
    _rakeShakeAct->stop();
    _rakeShakeAct.reset();
    // A shake stopped early can leave the part squashed, at most to 1.15 by 0.85.
    if (Rake* rake = rakeNode()) rake->_part1->scale(1);
}

void SpreadingStage::spreadParticleShow() {
    Main& m = main();
    soundEffect::play("23720016");
    _spreadParticle = P::burst("particle/farmlandharvest/puwan.plist", m._emptyNode.get(), {m._originNew, -100}, 99, 0);
}

void SpreadingStage::rakeOut() {
    Rake* rake = rakeNode();
    if (!rake) return;
    main().setStage(Stage::RakeExit);
    // py() is read now, so the rake leaves at the height where the raking ended. narrowButton
    // follows after 1.5 s.
    A::line({A::delay(1), A::fn([] { soundEffect::play("23722012"); }),
             A::easing("sinein", A::moveTo(0.5f, {main()._originNew + V::w(), rake->py()})), A::hide(), A::fn([this] { narrowButton(); })})
        .at(rake);
}

void SpreadingStage::narrowButton() {
    Main& m = main();
    m.setStage(Stage::ZoomOut);
    soundVoice::play("237143");
    // The three run side by side: the sun is loaded as the zoom out begins, and its own delay
    // holds the drop back.
    A::union_({A::fn([this] { main().drying().loadSun(); }), A::scaleTo(1, 1), A::moveBy(1, {0.3f * m._originNew, -150})}).at(&m);
}

}  // namespace farmlandharvest
