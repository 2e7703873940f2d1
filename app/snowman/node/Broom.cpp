/*
 * The broom the child drags over the four snow piles: it slides in, counts sweeps that push a pile
 * towards the centre, and on leaving clears the piles and brings the shovel. A sweep takes two
 * move events on the same pile, the first marking it in `_index` and the second judged by its
 * direction from `_indexBeginPos`. Counted sweeps go to the pile and to the drift in the middle,
 * which grows from them. `_lock` shuts out touches until the broom has arrived and again once it
 * leaves.
 */
#include "app/snowman/node/Broom.h"

#include "app/snowman/layer/MainLayer.h"
#include "app/snowman/node/Scatteredsnow.h"
#include "app/snowman/node/Snowdrift.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Random.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace snowman {

namespace {
constexpr const char* kRest = "snowman/frameaction3/frame_1.png";
// The bristles touch the ground this far below the broom's place.
constexpr float kContactDrop = 150;
constexpr float kContactReach = 100;
}  // namespace

Broom::Broom(Main* main, eng::Vec2 beginPos) : SpriteTouch(kRest), _main(main) {
    setClassName("Broom");
    // The broom itself stays transparent and gives the touch node its size; the visible picture is
    // `_node`, which can change frames and mirror without altering the broom's own scale.
    opacity(0);
    p(beginPos);
}

void Broom::onRender() {
    _node = dv::D::img(kRest);
    _node->to(this, 1).p(cw() / 2, ch() / 2);
}

void Broom::enter() {
    dv::soundEffect::play("23726001");
    dv::A::line({dv::A::easing("sineinout", dv::A::moveTo(0.3f, {244, 0})), dv::A::fn([this] {
                     _lock = false;
                     _main->broomGuide();
                 })})
        .at(this);
}

// The lock makes a finger still on the broom powerless, so it cannot drag it off its way out.
void Broom::leave() {
    unbindTouch();
    _lock = true;
    dv::soundEffect::play("23726001");
    stopClean();
    const float x = dv::V::w() / 2 + 100;
    dv::A::line({dv::A::easing("sineinout", dv::A::moveTo(0.5f, {x, py()})), dv::A::delay(0.1f), dv::A::hide(),
                 dv::A::fn([this] {
                     // The guide is cancelled before the broom is removed, because the layer finds
                     // it through its reference to the broom.
                     _main->removeScattered();
                     _main->cancelBroomGuide();
                     _main->createShovel();
                     remove();
                 })})
        .at(this);
}

// Both loops start only if they are not running. One round of the sound is 0.6 + 0.2 = 0.8 s, the
// time of eight pictures at 0.1 s.
void Broom::cleanning() {
    if (!_cleanAct.isRunning()) _cleanAct = dv::A::cycle({dv::A::image("snowman/frameaction3/frame_", 8, 0.1f)}).at(_node);
    if (!_soundAct.isRunning())
        _soundAct = dv::A::cycle({dv::A::delay(0.6f), dv::A::fn([] {
                                      dv::soundEffect::play(dv::N::random(1, 2) == 1 ? "23726005" : "23726006");
                                  }),
                                  dv::A::delay(0.2f)})
                        .at(this);
}

void Broom::stopClean() {
    _cleanAct.stop();
    _cleanAct = {};
    _soundAct.stop();
    _soundAct = {};
    if (_node) _node->display(kRest);
}

// Despite the name, this asks whether the step since `_indexBeginPos` goes towards the centre for
// that pile's side.
bool Broom::isMoveRight(int direction, eng::Vec2 place) const {
    return pileRow(direction).towardCentre(place - _indexBeginPos);
}

dv::TouchBegan Broom::onTouchBegan(float x, float y) {
    if (_lock) return false;
    // 0 means no pile is marked; pile numbers start at 1.
    _index = 0;
    _indexBeginPos = {0, 0};
    cleanning();
    _beginTouchPos = {x, y};
    _beginPos = p();
    _main->cancelBroomGuide();
    // The stage frame's x is 0 at the centre, so the picture is mirrored on the left half; 1.05
    // marks it as held.
    _node->scale(px() > 0 ? 1.05f : -1.05f, 1.05f);
    return true;
}

dv::TouchMoved Broom::onTouchMoved(float x, float y) {
    // A broom that is leaving follows its exit, not a finger still held on it.
    if (_lock) return {};
    _movePos = eng::Vec2{x, y} - _beginTouchPos;
    // Dividing by the layer's scale turns finger travel into the frame's units: at a scale of 2, a
    // move of 50 shifts the broom by 25.
    const eng::Vec2 place = _beginPos + _movePos / _main->_scale;
    p(place);
    dv::Tool::limitRectMove(this);
    _node->scale(place.x > 0 ? 1.05f : -1.05f, 1.05f);

    // The contact tests follow the finger's place, not the one kept on the screen.
    const eng::Vec2 contact = place - eng::Vec2{0, kContactDrop};
    std::shared_ptr<Scatteredsnow> touched;
    for (const auto& weakPile : _main->_ScatteredSnows) {
        auto pile = weakPile.lock();
        if (!eng::alive(pile) || !pile->isCanCleaned()) continue;
        if (dv::PT::distance(pile->p(), contact) <= kContactReach) {
            touched = pile;
            // The first pile in the list wins when two are within reach.
            break;
        }
    }
    if (!touched) return {};
    // With nothing marked, an event at A over pile 2 sets `_index` to 2 and remembers A. The next
    // one at B counts if B - A points towards the centre; if not, pile 2 stays marked and B
    // becomes the new start.
    if (touched->_direction == _index && isMoveRight(_index, place)) {
        touched->cleanIt();
        Snowdrift& drift = *_main->_midSnow;
        // The sweep is added to `_expect` even while the drift is growing, and grow is called only
        // when it is idle.
        ++drift._expect;
        if (!drift._running) drift.grow();
        // The mark is dropped, so the next sweep must begin with a fresh event over a pile.
        _index = 0;
    } else {
        _index = touched->_direction;
    }
    _indexBeginPos = place;
    return {};
}

void Broom::onTouchEnded(float, float) {
    // Keeps a finger lifted from a leaving broom from opening the guide again.
    if (_lock) return;
    _node->scale(px() > 0 ? 1.0f : -1.0f, 1.0f);
    stopClean();
    _main->broomGuide();
}

}  // namespace snowman
