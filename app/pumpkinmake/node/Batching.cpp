/*
 * Lets the child carry an ingredient to the bowl and plays its pour. Milk and flour travel as a
 * whole, while for sugar the bowl of sugar stays put and only its spoon moves. A touch claims the
 * turn with takeIngredient; a drop outside the bowl glides back and ends in putBack, a drop inside
 * goes through fallAction and ends in moveOut, which reports ingredientOut. The node changes
 * parent on the way between plate, layer and bowl, and its coordinates change meaning each time,
 * so the order of re-parenting and moving matters.
 */
#include "app/pumpkinmake/node/Batching.h"

#include <algorithm>
#include <array>

#include "app/common/constant/PublicMethod.h"
#include "app/common/constant/Screen.h"
#include "app/pumpkinmake/layer/MainLayer.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace pumpkinmake {

using namespace dv;

namespace {

// Per ingredient id (1 milk, 2 flour, 3 sugar): shadow, pick-up and return effects, pour place.
struct Kind {
    const char* shadow;
    eng::Vec2 shadowAt;
    const char* pickUp;
    const char* back;  // empty: none
    eng::Vec2 pour;    // plus X_OFFSET
};
constexpr std::array<Kind, 3> kKinds{{
    {"milk_s", {58.6f, 20}, "23723024", "23723025", {338, 260}},
    {"flour_s", {84.4f, 14.1f}, "23723027", "23723028", {400, 310}},
    {"sugar_s", {56.1f, 14.1f}, "23723030", "", {350, 280}},
}};

// Ids outside 1 to 3 take the nearest entry: 0 reads the milk row, 7 the sugar row.
const Kind& kindOf(int id) { return kKinds[static_cast<size_t>(std::clamp(id, 1, 3) - 1)]; }

eng::Vec2 pourPlace(int id) { return kindOf(id).pour + eng::Vec2{common::X(), 0}; }

}  // namespace

Batching::Batching(const Params& params)
    : SpriteTouch(params.image), _layer(params.layer), _iniP(params.iniP), _image(params.image), _bname(params.bname),
      _id(params.id) {
    setClassName("Batching");
    setName(params.bname);
}

void Batching::onRender() {
    loadShadow();
    if (_id == 2) D::img("pumpkinmake/flour1.png")->to(this, 9).p(cw() / 2, ch() / 2);
    if (_id == 3) {
        D::img("pumpkinmake/sugar2.png")->to(this, 10).p(cw() / 2, ch() / 2);
        D::img("pumpkinmake/sugar3.png")->to(this, 9).p(57.8f, 81);
        // The spoon sits at z 1, behind the two sugar images at 9 and 10, so it looks stuck into
        // the sugar.
        loadSpoon();
    }
}

void Batching::loadShadow() {
    const Kind& k = kindOf(_id);
    D::img(std::string("pumpkinmake/") + k.shadow + ".png")->to(this, -1).p(k.shadowAt);
}

void Batching::loadSpoon() {
    _spoon = D::img("pumpkinmake/sugar/fall/01.png");
    _spoon->to(this, 1).p(86.1f, 87).rotate(-50);
    _spoon->setName("spoon");
    _spoonIniP = _spoon->p();
    // An invisible marker on the spoon: detect2 tests this point against the bowl's zone instead
    // of the finger.
    _spoonNode = D::img("common/helpnode.png");
    _spoonNode->to(_spoon, 0).p(32, 92).opacity(0);
}

void Batching::playGetSound() { soundEffect::play(kindOf(_id).pickUp); }

void Batching::playBackSound() {
    const char* back = kindOf(_id).back;
    if (*back) soundEffect::play(back);
}

bool Batching::detect(float x, float y) const {
    Bowl* bowl = _layer->bowl();
    return bowl && bowl->inZone({x, y});
}

bool Batching::detect2() const {
    Bowl* bowl = _layer->bowl();
    return bowl && _spoonNode && bowl->inZone(_spoonNode->worldpoint());
}

// ---- touch -----------------------------------------------------------------------------------

TouchBegan Batching::onTouchBegan(float /*x*/, float /*y*/) {
    // _isLock is tested first, so a locked ingredient never asks for the turn.
    if (_isLock || !_layer->ingredients().takeIngredient()) return false;
    playGetSound();
    if (_id == 3) {
        getSugar();
        return true;
    }
    // Above the bowl while it is carried.
    common::PMethod.resetParent(this, _layer, 20);
    A::scaleTo(0.2f, 1.1f).at(this);
    return true;
}

TouchMoved Batching::onTouchMoved(float x, float y) {
    if (_id == 3) {
        // Until the scoop is over the spoon is still the sugar bowl's child, and the finger's
        // coordinates would not fit it.
        if (_isget && _spoon) {
            _spoon->p(x, y);
            Tool::limitRectMove(_spoon.get());
        }
        return {};
    }
    p(x, y);
    Tool::limitRectMove(this);
    return {};
}

void Batching::onTouchEnded(float x, float y) {
    if (_id == 3) {
        if (_isget && detect2()) fallAction();
        else spoonBackToIniP();
        return;
    }
    scale(1);
    // Milk and flour are judged by where the finger lets go, not by the picture's own position.
    if (detect(x, y)) fallBatching();
    else backToIniP();
}

void Batching::getSugar() {
    if (!_spoon) return;
    // The scoop dips out and back within 0.45 s: the angle goes from -50 to -90 and returns to
    // -50. Only then does _isget turn true and the spoon join the layer, so letting go earlier
    // counts as no sugar taken.
    A::line({A::union_({A::moveBy(0.3f, {10, 20}), A::rotateBy(0.3f, -40)}),
             A::union_({A::moveBy(0.15f, {-10, -20}), A::rotateBy(0.15f, 40)}), A::fn([this] {
                 common::PMethod.changeAnchorP(_spoon, {0.7f, 0.7f});
                 _isget = true;
                 common::PMethod.resetParent(_spoon, _layer, 20);
                 _spoon->rotate(0);
             })})
        .at(_spoon);
}

void Batching::backToIniP() {
    // Back on the plate before the jump, because _iniP is a place in the plate's coordinates.
    if (auto* plate = _layer->ingredients().plate()) common::PMethod.resetParent(this, plate, 10);
    A::line({A::jumpTo(0.2f, _iniP, 30, 1), A::fn([this] {
                 playBackSound();
                 z(_iniZ);
                 // The turn is given back only after the landing, so it stays claimed during the
                 // flight.
                 _layer->ingredients().putBack();
             })})
        .at(this);
}

void Batching::spoonBackToIniP() {
    if (!_spoon) return;
    // Also cancels a scoop still running; otherwise its last step would set _isget and move the
    // spoon to the layer after the release.
    _spoon->stop().rotate(0);
    _isget = false;
    common::PMethod.changeAnchorP(_spoon, {0.5f, 0.5f});
    // A spoon released during the scoop is still in the sugar bowl and uses the local place; one
    // already on the layer needs the same place in world coordinates.
    const bool inSugarBowl = _spoon->getParent() == this;
    const eng::Vec2 target = inSugarBowl ? _spoonIniP : convertToWorldSpace(_spoonIniP);
    A::line({A::union_({A::jumpTo(0.2f, target, 30, 1), A::rotateTo(0.2f, -50)}), A::fn([this] {
                 if (_spoon->getParent() != this) common::PMethod.resetParent(_spoon, this, 1);
                 _spoon->p(_spoonIniP);
                 _layer->ingredients().putBack();
             })})
        .at(_spoon);
}

// ---- pouring ---------------------------------------------------------------------------------

void Batching::fallBatching() {
    A::line({A::moveTo(0.3f, pourPlace(_id)), A::fn([this] {
                 // Re-parenting ends this list, so fallAction is called in the same step and not
                 // added as a further one.
                 if (Bowl* bowl = _layer->bowl()) common::PMethod.resetParent(this, bowl, 5);
                 fallAction();
             })})
        .at(this);
}

void Batching::fallAction() {
    _layer->ingredients().pourStarts(_id);
    if (_id == 1) fallMilk();
    else if (_id == 2) fallFlour();
    else fallSugar();
}

void Batching::fallMilk() {
    if (Bowl* bowl = _layer->bowl()) bowl->addMilk();
    // 26 frames fill 2 s, and the pouring sound starts after 8 frames, at about 0.62 s.
    const float dt = 2.0f / 26;
    A::line({A::union_({A::file("pumpkinmake/milk/0", 26, dt),
                        A::line({A::delay(8 * dt), A::fn([] { soundEffect::play("23723026"); })})}),
             A::delay(0.2f), A::fn([this] {
                 // Re-parenting stops this list: the turn runs as a list of its own.
                 common::PMethod.resetParent(this, _layer, 20);
                 display("pumpkinmake/milk/026.png");
                 A::line({A::rotateBy(0.2f, 55), A::fn([this] { moveOut(); })}).at(this);
             })})
        .at(this);
}

void Batching::fallFlour() {
    A::line({A::rotateBy(0.4f, -80), A::fn([this] {
                 if (Bowl* bowl = _layer->bowl()) bowl->addFlour();
                 auto stream = D::img("pumpkinmake/flour/begin/01.png");
                 // The turn of 80 cancels the carton's tilt of -80, so the stream falls straight
                 // down.
                 stream->to(this, 1).p(4.3f, 125.9f).rotate(80);
                 soundEffect::play("23723029");
                 // The stream lasts 0.3 + 4 * 0.3 + 0.4 = 1.9 s, the same as the delay below, so
                 // the flour turns upright just as the stream ends. A change to the frames or
                 // repeats must change that delay too.
                 A::line({A::file("pumpkinmake/flour/begin/0", 3, 0.1f),
                          A::cycle({A::file("pumpkinmake/flour/cycle/0", 3, 0.1f)}, 4),
                          A::file("pumpkinmake/flour/end/0", 4, 0.1f)})
                     .at(stream);
             }),
             A::delay(1.9f), A::rotateTo(0.3f, 0), A::fn([this] {
                 common::PMethod.resetParent(this, _layer);
                 moveOut();
             })})
        .at(this);
}

void Batching::fallSugar() {
    if (Bowl* bowl = _layer->bowl()) bowl->addSugar();
    if (!_spoon) return;
    // The spoon is on the layer at this point, so the pour place is used as it stands. The frames
    // that follow take 14 * 0.1 = 1.4 s.
    A::line({A::moveTo(0.3f, pourPlace(3)), A::fn([this] {
                 soundEffect::play("23723031");
                 // Re-parenting stops this list: the pouring frames run as a list of their own.
                 if (Bowl* bowl = _layer->bowl()) common::PMethod.resetParent(_spoon, bowl, 5);
                 A::line({A::file("pumpkinmake/sugar/fall/0", 14, 0.1f), A::fn([this] {
                              common::PMethod.resetParent(_spoon, _layer, 20);
                              _spoon->display("pumpkinmake/sugar/fall/014.png");
                              moveOut();
                          })})
                     .at(_spoon);
             })})
        .at(_spoon);
}

void Batching::moveOut() {
    _isLock = true;
    const eng::Vec2 away{V::w(), 0};
    A::moveBy(0.5f, away).at(this);
    // A spoon on the layer doesn't follow the sugar bowl and needs its own move; as a child it
    // would be carried along and shifted twice.
    if (_id == 3 && _spoon && _spoon->getParent() != this) A::moveBy(0.5f, away).at(_spoon);
    // Reported as the slide begins, not when it ends.
    _layer->ingredients().ingredientOut(this);
}

}  // namespace pumpkinmake
