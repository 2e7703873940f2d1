/*
 * Carries one flavour from the menu to the pot. onTouchBegan() hides the item and puts an enlarged
 * copy in the main layer's view node, and onTouchMoved() starts the pour or the shake from the
 * finger's position. _hold decides which touches still count: once it leaves Held, timed actions
 * on the copy take over. A flavour that counts ends in finish(), which tells the main layer, while
 * a shaker with no counted shake goes back to the menu. The timed steps reach the item through
 * weak pointers, since the menu may be gone when they run.
 */
#include "app/warmsoupmake/node/Uiflavour.h"

#include <algorithm>
#include <array>

#include "app/common/constant/Screen.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Ui.h"
#include "framework/A.h"
#include "framework/D.h"
#include "framework/Points.h"
#include "framework/Screen.h"
#include "framework/Sound.h"

namespace warmsoupmake {

using namespace dv;

namespace {

struct FlavourRow {
    bool isGrain;
    const char* voice;       // voice id
    const char* pourSound;   // effect id, pouring bottles only
    // Read for bottles only: grainFlip() and grainReturn() have the shakers' 5 frames written in,
    // so a change here must be made there too.
    int frames;
    const char* grain;       // particle name, shakers only
    eng::Vec2 aim;           // the point the pour's travel time is measured to
};

// Flavours 1 to 5.
const std::array<FlavourRow, 5> kFlavours{{
    {false, "237222", "23728027", 12, nullptr, {37.7f, 53.5f}},
    {false, "237223", "23728026", 12, nullptr, {37.7f, 53.5f}},
    {true, "237224", nullptr, 5, "salt", {}},
    {true, "237225", nullptr, 5, "meigui", {}},
    {false, "237226", "23728028", 14, nullptr, {13, 74}},
}};

// An id outside 1 to 5 takes the nearest row: 0 reads flavour 1 and 9 reads flavour 5.
const FlavourRow& row(int id) { return kFlavours[static_cast<size_t>(std::clamp(id, 1, 5) - 1)]; }

std::string framePrefix(int id) { return "warmsoupmake/flavourframe/flavour" + std::to_string(id) + "/frame_"; }

constexpr eng::Vec2 kPourAt{13, 24};

}  // namespace

Uiflavour::Uiflavour(const Params& params)
    : SpriteTouch("warmsoupmake/UI/flavour" + std::to_string(params.id) + ".png"),
      _parent(params.parent),
      _main(params.main),
      _typeId(params.id),
      _path("warmsoupmake/UI/flavour" + std::to_string(params.id) + ".png"),
      _isGrain(row(params.id).isGrain) {
    setClassName("Uiflavour");
}

std::weak_ptr<Uiflavour> Uiflavour::weakSelf() { return std::static_pointer_cast<Uiflavour>(ptr()); }

// Turns a screen point into view node coordinates, the space of the shaking box and kPourAt.
// potLine() is compared with the raw screen x instead.
eng::Vec2 Uiflavour::toView(float x, float y) const { return _main->_viewNode->convertToNodeSpace({x, y}); }

bool Uiflavour::isinPot(eng::Vec2 point) {
    return point.x >= kBoxMinX && point.x <= kBoxMaxX && point.y >= kBoxMinY && point.y <= kBoxMaxY;
}

void Uiflavour::foodVoice(int id) { soundVoice::play(row(id).voice); }

// ---- taking -----------------------------------------------------------------------------

void Uiflavour::click(float x, float y) {
    hide();
    createNewNode(x, y);
}

void Uiflavour::createNewNode(float x, float y) {
    const eng::Vec2 at = toView(x, y);
    if (!_isGrain) {
        auto bottle = D::img(_path);
        bottle->to(_main->_viewNode, 70).p(at).scale(1.5f);
        // For a bottle both pointers hold the same node. A shaker gets a container, so that its
        // picture can turn and change frames while the container follows the finger and carries
        // the grains.
        _flavour = bottle;
        _flavourimage = bottle;
        return;
    }
    _flavourimage = D::img(_path);
    const float w = _flavourimage->cw(), h = _flavourimage->ch();
    auto box = D::img();
    box->setContentSize({w, h + 25});
    box->to(_main->_viewNode, 70).p(at).anchor(0.5f, 0.5f);
    _flavourimage->to(box).p(w / 2, h / 2).scale(1.5f);
    _flavour = box;
    // The place of the touch, not of the menu item; releaseGrain() sends a shaker back here.
    _initPos = at;
}

float Uiflavour::potLine() { return kPotX + common::X(); }

TouchBegan Uiflavour::onTouchBegan(float x, float y) {
    if (_parent->_lock) return false;
    // One flavour in the hand at a time, even while the menu is still sliding in.
    for (const auto& item : _parent->_foods)
        if (auto* other = dynamic_cast<Uiflavour*>(item.get()); other && other->isTaken()) return false;
    click(x, y);
    _hold = Hold::Held;
    _parent->_lock = true;
    holdTick();
    _parent->closeGuide();
    if (_parent->_scrollView) _parent->_scrollView->stopAutoScroll();
    // A shaker's menu stays until the first completed shake, because the shaker may still have to
    // go back into it.
    if (!_isGrain) _parent->leave();
    soundEffect::play("23728001");
    return true;
}

TouchMoved Uiflavour::onTouchMoved(float x, float y) {
    // After a pour or an exit has begun, further moves must not pull the copy away from its
    // action.
    if (_hold != Hold::Held) return {};
    const eng::Vec2 at = toView(x, y);
    _flavour->setPosition(at);
    Tool::limitRectMove(_flavour.get());
    if (_isGrain && _isGrainOver) return SIGN_TOUCH_MOVED_STOP;
    if (!_isGrain) {
        if (x > potLine()) return {};
        flavourMove();
        return SIGN_TOUCH_MOVED_STOP;
    }
    // Turns over once per pick-up: moving right of the line again does not undo it, and only a
    // return to the menu clears the flag.
    if (!_isFliped && x <= potLine()) {
        grainFlip();
        _isFliped = true;
        foodVoice(_typeId);
    }
    // Tests the finger's own point, before limitRectMove(). A shake starts only from a move, once
    // the last grains are gone, so a finger at rest starts no further shake.
    if (_isFliped && isinPot(at) && !eng::alive(_particle)) grainParticle();
    return {};
}

void Uiflavour::onTouchEnded(float /*x*/, float /*y*/) {
    if (_hold != Hold::Held) return;
    if (!_isGrain) flavourMove();
    else releaseGrain();
}

// ---- pouring bottles ----------------------------------------------------------------------

void Uiflavour::flavourMove() {
    // Set first, so that lifting the finger during the pour cannot start a second one.
    _hold = Hold::Leaving;
    if (_main->curFoods().size() == 3)
        if (auto ok = _main->_okBtn.lock()) ok->_lock = true;
    foodVoice(_typeId);
    const FlavourRow& r = row(_typeId);
    // One second per 1000 units: from {337.7, 453.5} to the aim {37.7, 53.5} is 500 units, so 0.5
    // s. The bottle itself travels to kPourAt; the aim only sets the time.
    const float t = PT::distance(_flavour->getPosition(), r.aim) / 1000;
    const int id = _typeId;
    Main* main = _main;
    auto self = weakSelf();
    std::weak_ptr<eng::Node> bottle = _flavour;
    // The bottle's own action holds it weakly, so the action does not keep its node alive. The
    // main layer and the id are copied, so these steps need nothing from the item.
    A::line({A::moveTo(t, kPourAt), A::fn([bottle] {
                 if (auto b = bottle.lock()) b->setLocalZOrder(49);
             }),
             A::union_({A::fn([sfx = r.pourSound] { soundEffect::play(sfx); }), A::file(framePrefix(id), r.frames, 0.1f),
                        A::line({A::delay(0.5f), A::fn([main, id] {
                                     // Runs 0.5 s into the pour, while the frames are still
                                     // playing: 12 frames at 0.1 s take 1.2 s.
                                     if (auto pot = main->_pot.lock()) {
                                         pot->playParticle();
                                         pot->waterColor(id);
                                     }
                                 })})}),
             A::fn([main] { main->isLoadOK(); }), A::easing("sinein", A::moveBy(0.5f, {V::w(), 0})), A::fn([self] {
                 // With the item gone this does nothing, and the remove step after it still takes
                 // the bottle away.
                 if (auto item = self.lock(); eng::alive(item)) item->finish();
             }),
             A::remove()})
        .at(_flavour);
}

// ---- shakers ------------------------------------------------------------------------------

void Uiflavour::grainFlip() {
    A::union_({A::file(framePrefix(_typeId), 5, 0.1f), A::rotateTo(5 * 0.1f, -150)}).at(_flavourimage);
}

void Uiflavour::grainParticle() {
    if (eng::alive(_particle)) return;
    auto box = _flavour;
    soundEffect::play("23723040");
    auto grains = P::newParticle("particle/" + std::string(row(_typeId).grain) + ".plist", 0, 0);
    grains->to(box.get()).scale(0.8f);
    // Grains fall from higher up for longer: 0.01 s at the bottom of the box, 0.5 s at its top.
    const float y = box->getPosition().y;
    // At y 156.5, halfway between 50 and 263, this gives 0.5 * 0.49 + 0.01 = 0.255 s. The clamp
    // matters because the container may have been limited to a place outside the box the finger is
    // in.
    grains->setLife(std::clamp((y - kBoxMinY) / (kBoxMaxY - kBoxMinY) * 0.49f + 0.01f, 0.01f, 0.5f));
    _particle = grains;
    auto self = weakSelf();
    Main* main = _main;
    // One shake takes 1.5 s: the pot reacts at 0.5 s, the shake counts at 1 s, and the grains are
    // removed at 1.5 s. The handle lets releaseGrain() cut it short.
    _shakeAct = A::line({A::delay(0.5f), A::fn([main] {
                             if (auto pot = main->_pot.lock()) pot->playParticle();
                         }),
                         A::delay(0.5f), A::fn([self] {
                             auto item = self.lock();
                             if (!eng::alive(item)) return;
                             ++item->_times;
                             if (auto p = item->_particle.lock()) p->stopSystem();
                             if (item->_times == 3) item->_isGrainOver = true;
                             item->_isGrainEnough = true;
                             if (item->_times == 1) {
                                 item->_parent->leave();
                                 if (item->_main->curFoods().size() == 3)
                                     if (auto ok = item->_main->_okBtn.lock()) ok->_lock = true;
                             }
                         }),
                         A::delay(0.5f), A::fn([self] {
                             auto item = self.lock();
                             if (!eng::alive(item)) return;
                             if (auto p = item->_particle.lock()) p->removeFromParent();
                             // Lets onTouchMoved() start the next shake.
                             item->_particle.reset();
                             if (item->_times == 3 && item->_hold == Hold::Held) {
                                 item->_parent->_lock = true;
                                 item->grainReturn();
                             }
                         })})
                    .at(box);
}

void Uiflavour::grainReturn() {
    // A lift from here on is ignored, so releaseGrain() cannot start a second exit.
    _hold = Hold::Leaving;
    // Turning back and the 5 reversed frames both take 0.5 s, the same as the container's delay
    // below, so it slides out upright.
    A::union_({A::rotateTo(0.5f, 0), A::fileBackward(framePrefix(_typeId), 5, 0.1f)}).at(_flavourimage);
    Main* main = _main;
    auto self = weakSelf();
    A::line({A::delay(0.5f), A::fn([main] { main->isLoadOK(); }),
             A::easing("sinein", A::moveBy(0.5f, {V::w() + 100, 0})), A::fn([self] {
                 if (auto item = self.lock(); eng::alive(item)) item->finish();
             }),
             A::remove()})
        .at(_flavour);
}

void Uiflavour::releaseGrain() {
    // Ends a flip still playing, which would otherwise go on changing the frame and angle set
    // below.
    _flavourimage->stop();
    _parent->_lock = true;
    _flavourimage->display(framePrefix(_typeId) + "1.png").rotate(0);
    // A shake cut off before its 1 s mark is not counted. Let go 0.7 s into the second shake, the
    // shaker still leaves on the strength of the first.
    _shakeAct.stop();
    auto grains = _particle.lock();
    if (_isGrainEnough) {
        // No more grains after the lift; the ones in the air go with the container.
        _hold = Hold::Leaving;
        if (grains) grains->stopSystem();
        Main* main = _main;
        auto self = weakSelf();
        A::line({A::easing("sinein", A::moveBy(0.5f, {V::w() + 100, 0})), A::fn([main, self] {
                     main->isLoadOK();
                     if (auto item = self.lock(); eng::alive(item)) item->finish();
                 }),
                 A::remove()})
            .at(_flavour);
        return;
    }
    // Still taken during the 0.3 s way back, so the menu's other flavours stay refused until Idle
    // is set.
    _hold = Hold::Returning;
    _isFliped = false;
    if (grains) {
        grains->stopSystem();
        grains->removeFromParent();
    }
    _particle.reset();
    A::scaleTo(0.3f, 1.0f).at(_flavourimage);
    auto self = weakSelf();
    A::line({A::moveTo(0.3f, _initPos), A::hide(), A::fn([self] {
                 auto item = self.lock();
                 if (!eng::alive(item)) return;
                 // Drops only the item's pointers; the remove step that follows takes the
                 // container off the view.
                 item->_flavour.reset();
                 item->_flavourimage.reset();
                 item->_hold = Hold::Idle;
                 item->releaseTick();
                 item->_parent->_lock = false;
                 item->show();
                 if (item->_main->curFoods().size() > 3 && item->_parent->_scrollView)
                     item->_parent->_scrollView->startAutoScroll();
             }),
             A::remove()})
        .at(_flavour);
}

// ---- the end of a flavour -----------------------------------------------------------------

void Uiflavour::finish() {
    if (_finished) return;
    _finished = true;
    // curflavourFinish removes the menu, and this item with it.
    auto keep = ptr();
    // Comes before the main layer is told, so the per-frame check has stopped when the menu goes.
    releaseTick();
    Main* main = _main;
    const int id = _typeId;
    // Held locally, so the copy can still be removed after the menu has gone.
    auto node = std::move(_flavour);
    _flavourimage.reset();
    main->curflavourFinish(id);
    if (node) node->removeFromParent();
}

// The tick button's taps come through its scale button: unbinding that one refuses them and
// cancels a press already under way, while the sign's own binding (which its swing sets)
// stays the button's.
void Uiflavour::holdTick() {
    auto guard = [this] {
        auto ok = _main->_okBtn.lock();
        // A button already unbound by someone else is left alone and _tickHeld stays false, so
        // releaseTick() will not bind it on their behalf.
        if (!eng::alive(ok) || !ok->button || !ok->button->isTouchBound()) return;
        ok->button->unbindTouch();
        _tickHeld = true;
    };
    guard();
    // The tick button may come while the flavour is still taken (after the second flavour).
    scheduleUpdate([guard](float) { guard(); });
}

void Uiflavour::releaseTick() {
    // The check must stop first, or its next run would unbind the button again.
    unscheduleUpdate();
    if (!_tickHeld) return;
    _tickHeld = false;
    auto ok = _main->_okBtn.lock();
    if (eng::alive(ok) && ok->button) ok->button->bindTouch();
}

}  // namespace warmsoupmake
