/*
 * Lets a crust be dragged from its plate into the cup with the same id. A touch locks the crust,
 * and the release either sends it home, which unlocks it, or into the mould, where it stays locked
 * for good. Each step is reported to the layer's filling stage: picked, then missed, or leaving
 * and laid.
 */
#include "app/pumpkinmake/node/Skin.h"

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Mould.h"
#include "framework/A.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

// `_isLock` starts true and `_iniP` is not set here, so the crust refuses touches until it is
// unlocked.
Skin::Skin(const Params& params)
    : SpriteTouch(params.image), _layer(params.layer), _image(params.image), _id(params.id), _iniz(params.iniz) {
    setClassName("Skin");
    setName("skin" + std::to_string(params.id));
}

TouchBegan Skin::onTouchBegan(float /*x*/, float /*y*/) {
    if (_isLock) return false;
    _isLock = true;
    A::scaleTo(0.1f, 1.1f).at(this);
    z(10);
    soundEffect::play("23723049");
    _layer->filling().crustPicked();
    return true;
}

TouchMoved Skin::onTouchMoved(float x, float y) {
    p(x, y);
    Tool::limitRectMove(this);
    return {};
}

void Skin::onTouchEnded(float x, float y) {
    // Cuts off the 0.1 s growth, which a quick tap would otherwise leave running.
    stop().scale(1);
    if (detect(x, y)) {
        jumpToMould();
        return;
    }
    backToIniP();
    _layer->filling().crustMissed();
}

bool Skin::detect(float x, float y) const {
    Mould* mould = _layer->filling().mould();
    Cup* cup = mould ? mould->cup(_id) : nullptr;
    if (!cup || !cup->_guideline) return false;
    // The outline is the mould's child, so its box is in mould space and the point must be
    // converted first.
    return cup->_guideline->getBoundingBox().contains(mould->convertToNodeSpace({x, y}));
}

void Skin::backToIniP() {
    A::line({A::jumpTo(0.2f, _iniP, 30, 1), A::fn([this] {
                 soundEffect::play("23723010");
                 // Depth and lock come back only on landing, so the crust can't be grabbed in
                 // mid-jump.
                 z(_iniz);
                 _isLock = false;
             })})
        .at(this);
}

void Skin::jumpToMould() {
    Mould* mould = _layer->filling().mould();
    Cup* cup = mould ? mould->cup(_id) : nullptr;
    if (!cup) {
        backToIniP();
        return;
    }
    // Cup 1 has its outline at (95.1, 228.3), so the crust lands at (95.1, 223.3).
    const eng::Vec2 target = cup->_guideline->p() - eng::Vec2{0, 5};
    // Must come before the jump, since `target` is in mould space.
    common::PMethod.resetParent(this, mould);
    _layer->filling().crustLeaves(this);
    A::line({A::jumpTo(0.2f, target, 30, 1), A::fn([this, target] {
                 soundEffect::play("23723050");
                 soundEffect::play("23706001");
                 Mould* m = _layer->filling().mould();
                 if (m) {
                     P::newParticle("particle/farmlandharvest/midaishukou.plist", target.x, target.y)->to(m, 99);
                     m->loadSkinMask(_id);
                     m->feedBack();
                 }
                 // Just below the cup's depth of 5, so the filling later covers the crust.
                 z(4);
                 _layer->filling().crustLaid();
             })})
        .at(this);
}

}  // namespace pumpkinmake
