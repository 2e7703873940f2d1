/*
 * Builds the mould in layers and plays what happens on it. Cups are addressed by ids 1 to 4, which
 * pick both the node in `_nodes` and its row in `kCups`. A cup starts hidden under the front
 * picture, `full` reveals and animates it, and the outlines blink only where sprinkles are still
 * missing. The hand guide and the finale go through `_layer`, which also gives access to the bowl.
 */
#include "app/pumpkinmake/node/Mould.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/P.h"
#include "framework/Screen.h"
#include "framework/Sound.h"
#include "framework/U.h"
#include "host/Game.h"

namespace pumpkinmake {

using namespace dv;

namespace {

// The four cups, in the mould: its place, its outline's place, where a crust comes to (the
// outline lowered by 5), its crust edge, and where it stands once filled.
struct CupRow {
    eng::Vec2 place, outline, crust, edge, filled;
    float fillScale;
};
// Row n belongs to cup id n. Where `filled` equals `place`, as for cups 3 and 4, the cup stays put
// when it fills.
constexpr std::array<CupRow, 4> kCups{{
    {{95.1f, 228.3f}, {95.1f, 228.3f}, {95.1f, 223.3f}, {94.3f, 222.9f}, {95.8f, 230.2f}, 1},
    {{225.3f, 224.6f}, {225.3f, 224.6f}, {225.3f, 219.6f}, {224.5f, 217.1f}, {227.3f, 229.2f}, 1.05f},
    {{96.6f, 118.6f}, {96.6f, 118.6f}, {96.6f, 113.6f}, {96.5f, 112.7f}, {96.6f, 118.6f}, 1},
    {{228.5f, 118.6f}, {228.5f, 121.6f}, {228.5f, 116.6f}, {229.2f, 114.5f}, {228.5f, 118.6f}, 1},
}};

// Ids start at 1 and are not checked here, so pass only 1 to 4; `full` makes sure of that through
// `cup` first.
const CupRow& rowOf(int id) { return kCups[static_cast<size_t>(id - 1)]; }

}  // namespace

Cup::Cup(int id) : Sprite("pumpkinmake/mould/" + std::to_string(id) + "/01.png"), _id(id) {
    setClassName("Cup");
    setName("cup" + std::to_string(id));
}

Mould::Mould(const Params& params) : Sprite(params.image), _layer(params.layer) {
    setClassName("Mould");
    bindTouch();
}

// Depth decides what covers what: shadow -1, cups 5, front picture 10, filling particles 11, zones
// 12, outlines 20, crust edges 21.
void Mould::onRender() {
    D::img("pumpkinmake/mould/mould2.png")->to(this, 10).p(cw() / 2, ch() / 2);
    D::img("pumpkinmake/mould/shadow.png")->to(this, -1).p(cw() / 2, 23.2f);
    for (int id = 1; id <= 4; ++id) {
        const CupRow& row = rowOf(id);
        auto cup = std::make_shared<Cup>(id);
        cup->to(this, 5).p(row.place).scale(row.fillScale).hide();
        cup->_guideline = D::img("pumpkinmake/mould/guide/" + std::to_string(id) + ".png");
        cup->_guideline->to(this, 20).p(row.outline).opacity(0).scale(1.1f);
        // `_nodes` keeps the cups by id order, which `cup` relies on. The other two lists are
        // weak, and `_fullnodes` shrinks as cups are filled.
        _nodes.push_back(cup);
        _fullnodes.push_back(cup);
        _fullnodes2.push_back(cup);
    }
    _mask = U::loadNodeMask({.contentSize = {350, 550}, .color = {255, 255, 255}, .opacity = 0});
    _mask->to(this, 12).p(164.5f, 212.9f);
    _mask2 = U::loadNodeMask({.contentSize = {580, 550}, .color = {255, 255, 255}, .opacity = 0});
    _mask2->to(this, 12).p(164.5f, 212.9f);
}

// Gives null for an id outside the list, so callers can test the result instead of the id.
Cup* Mould::cup(int id) const {
    return id >= 1 && id <= static_cast<int>(_nodes.size()) ? _nodes[static_cast<size_t>(id - 1)].get() : nullptr;
}

void Mould::full(int id) {
    Cup* c = cup(id);
    if (!c) return;
    // `c` is not null here, so an expired entry, which locks to null, is never taken for this cup.
    std::erase_if(_fullnodes, [c](const std::weak_ptr<Cup>& w) { return w.lock().get() == c; });
    c->show();
    const CupRow& row = rowOf(id);
    auto filling = P::newParticle("particle/pumpkin/xianliao.plist", row.place.x, row.place.y);
    filling->to(this, 11);
    if (id <= 2) c->p(row.filled);
    // Nine frames of 0.1 s make the fill last about 0.9 s; only then do the particles end and the
    // bowl stop pouring.
    A::line({A::file("pumpkinmake/mould/" + std::to_string(id) + "/0", 9, 0.1f),
             A::fn([this, id, f = std::weak_ptr<dv::Particle>(filling)] {
                 soundEffect::play("23720018");
                 loadParticle(id);
                 P::stopAndRemove(live(f), 1);
                 if (Bowl* bowl = _layer->bowl()) bowl->stopFallAction();
             })})
        .at(c);
}

void Mould::loadSkinMask(int index) {
    const CupRow& row = rowOf(index);
    auto edge = D::img("pumpkinmake/mould/skin/2" + std::to_string(index) + ".png");
    edge->to(this, 21).p(row.edge);
    edge->setName("edge" + std::to_string(index));
}

// The anchor goes to the bottom edge so the squash keeps the mould standing on its base, and
// returns to the centre afterwards.
void Mould::feedBack() {
    common::PMethod.changeAnchorP(this, {0.5f, 0});
    A::line({A::scaleTo(0.1f, 1.05f, 0.95f), A::scaleTo(0.1f, 1),
             A::fn([this] { common::PMethod.changeAnchorP(this, {0.5f, 0.5f}); })})
        .at(this);
}

void Mould::loadParticle(int id) {
    const CupRow& row = rowOf(id);
    P::burst("particle/manual/yexing.plist", this, row.place, 11, 1.5f);
}

void Mould::guide(int id) {
    Cup* c = cup(id);
    if (!c || !c->_guideline) return;
    // Ends a running blink or fade first, so that two actions don't fight over the opacity.
    c->_guideline->stop();
    A::cycle({A::fadeTo(0.5f, 255), A::fadeTo(0.5f, 0)}).at(c->_guideline);
}

void Mould::openGuideLine() {
    for (const auto& c : _nodes)
        if (!c->_hasparticle) guide(c->_id);
}

void Mould::stopGuideLine() {
    for (const auto& c : _nodes) {
        if (!c->_guideline) continue;
        c->_guideline->stop();
        A::fadeTo(0.2f, 0).at(c->_guideline);
    }
}

// Clears the earlier guide first, so at most one hand is pending; it shows after 3 s.
void Mould::loadGuide() {
    removeGuide();
    _guideAction = performWithDelay(
        [this] {
            // The bowl is looked up when the delay ends, as it may be gone by then. The hand's
            // path is the offset from bowl to mould.
            Bowl* bowl = _layer->bowl();
            if (!bowl) return;
            common::PMethod.addHandMove(bowl, _layer, 0, 0, worldpoint() - bowl->worldpoint());
        },
        3);
}

void Mould::removeGuide() {
    common::PMethod.removeGuide(_layer);
    _guideAction.stop();
    _guideAction = {};
}

// Slides to mid-screen at its present height in 0.5 s, then leaves the scene 1 s after the
// particles start.
void Mould::moveCenter() {
    _layer->markStage(Stage::Finale);
    A::line({A::moveTo(0.5f, {V::w_2(), py()}), A::fn([this] {
                 soundEffect::play("23723043");
                 P::newParticle("particle/pumpkin/sawan.plist", cw() / 2, ch() / 2)->to(this, 30);
             }),
             A::delay(1), A::fn([] { host::game().enterScene("pumpkinoven"); })})
        .at(this);
}

}  // namespace pumpkinmake
