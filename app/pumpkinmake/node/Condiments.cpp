/*
 * Turns a drag of a sprinkle bottle into falling sprinkles. Each move tests the nozzle marker
 * against the mould's zone and calls fall, which tips the bottle the first time and creates Icing
 * nodes on the main layer. Those fall on their own, and the sprinkle that completes the stage
 * calls out on a bottle. Two timers on the main layer reopen the batch and sound gates. Letting go
 * runs backToIniP, which undoes tilt, picture and parent and clears the flags for the next drag.
 */
#include "app/pumpkinmake/node/Condiments.h"

#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Icing.h"
#include "app/pumpkinmake/node/Mould.h"
#include "app/pumpkinmake/node/UI.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Screen.h"

namespace pumpkinmake {

using namespace dv;

namespace {

// Sprinkle scale and sound by bottle id.
struct BottleKind {
    float scale;
    const char* sound;
};
// Ordered by bottle id, which starts at 1, so id 1 is entry 0.
constexpr std::array<BottleKind, 3> kBottles{{{0.6f, "23723041"}, {0.6f, "23723042"}, {0.5f, "23723040"}}};

// The nozzle points the sprinkles start from, in the bottle.
constexpr std::array<eng::Vec2, 4> kNozzle{{{8, 49}, {19, 41}, {23, 22}, {10.7f, 32.1f}}};

// Ids outside 1 to 3 are clamped to the nearest bottle: 0 gives the first, 7 the third.
const BottleKind& kindOf(int id) { return kBottles[static_cast<size_t>(std::clamp(id, 1, 3) - 1)]; }

std::string prefixOf(int id) { return "pumpkinmake/condiments/bottle/" + std::to_string(id) + "/"; }

}  // namespace

Condiments::Condiments(const Params& params)
    : SpriteTouch(params.image), _layer(params.layer), _id(params.id), _image(params.image), _iniP(params.iniP) {
    setClassName("Condiments");
    setName("bottle" + std::to_string(params.id));
}

void Condiments::onRender() {
    _shadow = D::img("pumpkinmake/condiments/shadow.png");
    _shadow->to(this, -1).p(58.3f, 19.7f);
    // An invisible marker near the nozzle. As a child it follows the bottle's tilt, so detect
    // tests where the nozzle really is.
    _node = D::img("common/helpnode.png");
    _node->to(this, 1).p(10, 36).opacity(0);
}

float Condiments::icingScale() const { return kindOf(_id).scale; }

TouchBegan Condiments::onTouchBegan(float /*x*/, float /*y*/) {
    if (_isLock || _isout) return false;
    // Stays set until the bottle has landed in the panel again, so it cannot be picked up in
    // flight.
    _isLock = true;
    _layer->sprinkles().bottlePicked(_id);
    // Over the mould and the panel while it is held.
    common::PMethod.resetParent(this, _layer, 40);
    A::scaleTo(0.2f, 1.1f).at(this);
    if (_shadow) _shadow->hide();
    if (UI* ui = _layer->sprinkles().ui()) common::PMethod.stopGuideItems(ui->_items);
    _layer->sprinkles().guideAction();
    soundEffect::play("23723039");
    return true;
}

TouchMoved Condiments::onTouchMoved(float x, float y) {
    if (_isout) return {};
    p(x, y);
    Tool::limitRectMove(this);
    if (detect()) fall();
    return {};
}

void Condiments::onTouchEnded(float /*x*/, float /*y*/) {
    _layer->sprinkles().stopGuideAction();
    // A bottle sent out by the last sprinkle leaves; putting it back would stop that move.
    if (!_isout) backToIniP();
}

bool Condiments::detect() const {
    Mould* mould = _layer->filling().mould();
    if (!mould || !mould->_mask || !_node) return false;
    // A bounding box is given in the space of the node's parent, so the marker's world point is
    // converted there.
    const eng::Node* owner = mould->_mask->getParent();
    if (!owner) return false;
    return mould->_mask->getBoundingBox().contains(owner->convertToNodeSpace(_node->worldpoint()));
}

void Condiments::fall() {
    if (_isfall) return;
    _isfall = true;
    if (_rotate) {
        loaIcing();
    } else {
        // Set when the tip starts, not when it ends, so a move during the 0.35 s tip can already
        // drop a batch once _isfall is clear again.
        _rotate = true;
        _tipAct = A::line({A::union_({A::file(prefixOf(_id) + "0", 7, 0.05f), A::rotateBy(0.35f, -35)}), A::fn([this] {
                               bottleAction();
                               loaIcing();
                           })})
                      .at(this);
    }
    // The timer belongs to the layer and can outlast the bottle, hence the weak pointer.
    _layer->performWithDelay(
        [w = std::weak_ptr<Condiments>(std::static_pointer_cast<Condiments>(shared_from_this()))] {
            if (Condiments* c = live(w)) c->_isfall = false;
        },
        0.03f);
}

void Condiments::bottleAction() {
    // The loops have handles of their own, so backToIniP can end them one by one. A shake round
    // takes 0.16 s and cancels out in both angle and place.
    _frameLoop = A::cycle({A::file(prefixOf(_id) + "cycle/0", 3, 0.1f)}).at(this);
    _shakeLoop = A::cycle({A::union_({A::rotateBy(0.08f, 5), A::easing("sinein", A::moveBy(0.08f, {10, 10}))}),
                           A::union_({A::rotateBy(0.08f, -5), A::easing("backout", A::moveBy(0.08f, {-10, -10}))}),
                           A::fn([this] { _layer->sprinkles().guideAction(); })})
                     .at(this);
}

void Condiments::loaIcing() {
    auto self = std::static_pointer_cast<Condiments>(shared_from_this());
    for (int i = 0; i < 3; ++i) {
        const eng::Vec2 nozzle = kNozzle[static_cast<size_t>(N::random(0, 3))];
        // Sprinkles live on the main layer, not on the bottle, so the nozzle point is turned into
        // world space and later moves of the bottle do not drag them along.
        auto icing = std::make_shared<Icing>(
            Icing::Params{.layer = _layer, .parent = self, .bottleid = _id, .pos = convertToWorldSpace(nozzle)});
        icing->to(_layer, 500).scale(icingScale());
        icing->fall();
    }
    playIcingSound();
}

void Condiments::playIcingSound() {
    // Batches can come far faster than the sound should repeat, so calls within 0.3 s of the last
    // one are dropped.
    if (_sound) return;
    soundEffect::play(kindOf(_id).sound);
    _sound = true;
    _layer->performWithDelay(
        [w = std::weak_ptr<Condiments>(std::static_pointer_cast<Condiments>(shared_from_this()))] {
            if (Condiments* c = live(w)) c->_sound = false;
        },
        0.3f);
}

void Condiments::backToIniP() {
    // Stopping the tip also prevents its last step from starting the loops after the bottle was
    // let go.
    _tipAct.stop();
    _frameLoop.stop();
    _shakeLoop.stop();
    display(_image);
    UI* ui = _layer->sprinkles().ui();
    // Has to come before the jump, because _iniP is a place in the panel.
    if (ui) common::PMethod.resetParent(this, ui, 2, 1.0f);
    // The tip of -35 degrees and a half-finished shake are cleared by setting the angle outright.
    rotate(0);
    A::line({A::jumpTo(0.2f, _iniP, 30, 1), A::fn([this] {
                 _isLock = false;
                 _rotate = false;
                 _isfall = false;
                 if (_shadow) _shadow->show();
                 if (UI* u = _layer->sprinkles().ui()) common::PMethod.openGuideItems(u->_items);
             })})
        .at(this);
}

void Condiments::out() {
    // Set first, so that a finger still holding the bottle can neither drag it nor send it home
    // during the exit.
    _isout = true;
    // The target lies 200 points beyond the right edge; the panel follows only once the bottle is
    // gone.
    A::line({A::moveTo(0.3f, {V::w() + 200, py()}), A::fn([this] {
                 if (UI* ui = _layer->sprinkles().ui()) ui->out();
             })})
        .at(this);
}

}  // namespace pumpkinmake
