/*
 * Moves a rattan between three parents. A pick-up takes it from the plate to the layer, where it
 * follows the finger; the release tests the finger's point against the drop zone and sends it
 * either onto the model, where it stays locked and reports to rattanOnModel, or back to the plate.
 * The layer's _rattanLock blocks pick-ups from outside, and both rattans share the guide and the
 * dashed lines.
 */
#include "app/manualheadwear/node/Rattan.h"

#include <algorithm>
#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/manualheadwear/layer/MainLayer.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Points.h"
#include "framework/Sound.h"

namespace manualheadwear {

namespace {
constexpr std::array<RattanPlace, 2> kPlaces{{{{163, 178}, 0, 0}, {{163, 91}, 180, 176}}};
}  // namespace

// Ids outside the table are clamped: 0 gives the first place, 5 the second.
const RattanPlace& rattanPlace(int id) { return kPlaces[static_cast<size_t>(std::clamp(id, 1, 2)) - 1]; }

Rattan::Rattan(const RattanParams& params)
    : Sprite(params.image), _layer(params.layer), _iniP(params.iniP), _image(params.image), _id(params.id) {
    setClassName("Rattan");
}

void Rattan::onRender() {
    _shadow = dv::D::img("manualheadwear/rattan3.png");
    // Rattan 2 has a plate turn of 180, so its vertical offset takes the opposite sign in its own
    // space.
    _shadow->to(this, -1).p(cw() / 2 - 2, ch() / 2 + (_id == 2 ? 6 : -6));
    bindTouch();
}

dv::TouchBegan Rattan::onTouchBegan(float /*x*/, float /*y*/) {
    if (!_layer || _layer->_rattanLock || _touchLock) return false;
    pickUp();
    common::PMethod.stopGuideItems(_layer->_guiderattans);
    dv::A::scaleTo(0.2f, 1.1f).at(this);
    showLine();
    dv::soundEffect::play("23721021");
    return true;
}

void Rattan::pickUp() {
    // Stopping the jump home also drops its callback, which would otherwise show the shadow and
    // restart the guide while the rattan is held.
    stopAllActions();
    common::PMethod.resetParent(this, _layer);
}

dv::TouchMoved Rattan::onTouchMoved(float x, float y) {
    if (auto* parent = getParent()) p(parent->convertToNodeSpace({x, y}));
    dv::Tool::limitRectMove(this);
    return {};
}

void Rattan::onTouchEnded(float x, float y) {
    hideLine();
    _shadow->setVisible(false);
    if (detect({x, y})) jumpToModel();
    else backToIniP();
}

bool Rattan::detect(eng::Vec2 p) const {
    return _layer && eng::alive(_layer->_rattanmask) && _layer->_rattanmask->getWorldBoundingBox().contains(p);
}

void Rattan::showLine() {
    _shadow->setVisible(false);
    for (auto& line : _layer->_lines) {
        line->stopAllActions();
        line->opacity(0);
    }
    _layer->_lines[static_cast<size_t>(_id) - 1]->opacity(255);
}

void Rattan::hideLine() {
    for (auto& line : _layer->_lines) {
        line->stopAllActions();
        line->opacity(0);
    }
}

void Rattan::jumpToModel() {
    Main* layer = _layer;
    // Set before the flight so that a touch cannot take the rattan off its way; nothing in this
    // class clears it.
    _touchLock = true;
    common::PMethod.resetParent(this, layer->_model);
    _shadow->setVisible(false);
    auto& line = layer->_lines[static_cast<size_t>(_id) - 1];
    line->opacity(0);
    const eng::Vec2 to = line->p();
    if (_id == 2) rotate(rattanPlace(2).modelTurn);
    dv::A::line({dv::A::union_({dv::A::scaleTo(0.2f, 1), dv::A::jumpTo(0.2f, to, 40, 1)}), dv::A::fn([this, layer, to] {
                     dv::soundEffect::play("23721022");
                     dv::soundEffect::play("23720018");
                     dv::P::burst("particle/manual/pinshuteng.plist", layer->_model.get(), to, 999, 2);
                     layer->modelShake();
                 }),
                 dv::A::jumpBy(0.1f, {0, 0}, 10, 1), dv::A::scaleTo(0.1f, 1.1f, 0.9f), dv::A::scaleTo(0.1f, 1.05f, 0.95f),
                 dv::A::scaleTo(0.1f, 1), dv::A::fn([this, layer] {
                     // Reached 0.6 s after the drop: 0.2 jump, 0.1 hop, three squash steps of 0.1.
                     // The flag is set first, so it already holds during the report.
                     _onModel = true;
                     layer->rattanOnModel(this);
                 })})
        .at(this);
}

void Rattan::backToIniP() {
    Main* layer = _layer;
    if (!eng::alive(layer->_plate)) return;
    common::PMethod.resetParent(this, layer->_plate);
    _shadow->setVisible(false);
    // Shadow and guide return on landing, ahead of the 0.3 s squash.
    dv::A::line({dv::A::jumpTo(0.2f, _iniP, 30, 1), dv::A::fn([this, layer] {
                     _shadow->setVisible(true);
                     common::PMethod.openGuideItems(layer->_guiderattans);
                 }),
                 dv::A::scaleTo(0.1f, 1.15f, 0.9f), dv::A::scaleTo(0.1f, 1.1f, 0.95f), dv::A::scaleTo(0.1f, 1)})
        .at(this);
}

}  // namespace manualheadwear
