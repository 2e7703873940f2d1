#include "app/common/bar/Item.h"

#include <cmath>

#include "app/common/bar/Scrollview.h"
#include "framework/A.h"

namespace common {

Item::Item(const ItemParams& params) : dImage(params.dImage), _size(params.size) { setClassName("Item"); }

std::shared_ptr<Scrollview> Item::bar() const {
    if (auto b = _bar.lock()) return b;
    for (eng::Node* n = getParent(); n; n = n->getParent())
        if (auto* s = dynamic_cast<Scrollview*>(n)) return std::static_pointer_cast<Scrollview>(s->ptr());
    return nullptr;
}

bool Item::gone() const {
    if (isDestroyed()) return true;
    auto b = bar();
    return b && b->isDestroyed();
}

void Item::dropHeldPicture() {
    const bool held = gesture_ == Gesture::Drag || flyBack_.isRunning();
    flyBack_.stop();
    gesture_ = Gesture::None;
    if (held && _move) {
        _move->removeFromParent(true);
        _move = nullptr;
    }
}

void Item::onDestructor() {
    dv::Sprite::onDestructor();
    // The finger that held it gets no more calls: nothing else would take the picture away.
    dropHeldPicture();
}

dv::TouchBegan Item::onTouchBegan(float x, float y) {
    auto b = bar();
    if (gone() || (b && b->_touchLock)) return false;
    // The item is still out of the bar (a drop in flight or a picture flying back).
    if (moveAlive() || flyBack_.isRunning()) return false;
    gesture_ = Gesture::None;
    start_ = last_ = {x, y};
    beganEven(x, y);
    return true;
}

dv::TouchMoved Item::onTouchMoved(float x, float y) {
    if (gone()) {
        dropHeldPicture();
        return dv::SIGN_TOUCH_MOVED_STOP;
    }
    movedEven(x, y);
    if (gone()) return dv::SIGN_TOUCH_MOVED_STOP;
    eng::Vec2 now{x, y};
    if (gesture_ == Gesture::Drag) {
        followFinger(x, y);
        last_ = now;
        return {};
    }
    auto b = bar();
    eng::Vec2 d = now - start_;
    bool outside = b ? !b->containsWorld(now) : d.length() >= kDragSlop;
    bool sideways = gesture_ == Gesture::None && std::abs(d.x) >= kDragSlop && std::abs(d.x) > std::abs(d.y);
    if (outside || sideways) {
        gesture_ = Gesture::Drag;
        _move = createMoveNode(x, y);
        if (moveAlive()) {
            setVisible(false);
            followFinger(x, y);
        }
    } else if (b && b->canScroll()) {
        if (gesture_ == Gesture::None && std::abs(d.y) >= kScrollSlop) {
            gesture_ = Gesture::Scroll;
            last_ = start_;  // the travel up to the slop scrolls too
        }
        if (gesture_ == Gesture::Scroll) b->scrollByFinger(last_, now);
    }
    last_ = now;
    return {};
}

void Item::onTouchEnded(float x, float y) {
    if (gone()) {
        dropHeldPicture();
        return;
    }
    gesture_ = Gesture::None;
    // A drag picture that went away under the finger (its layer was cleared): nothing to drop.
    if (_move && _move->isDestroyed()) {
        _move = nullptr;
        backInBar();
    }
    if (moveAlive()) endedEven(x, y);
    if (!gone()) endedEvenAll(x, y);
}

void Item::followFinger(float x, float y) {
    if (!moveAlive()) return;
    eng::Node* parent = _move->getParent();
    _move->setPosition(parent ? parent->convertToNodeSpace({x, y}) : eng::Vec2{x, y});
}

void Item::backInBar() {
    setVisible(true);
    if (auto b = bar(); b && b->lockHolder() == this) {
        b->_touchLock = false;
        b->setLockHolder(nullptr);
    }
}

void Item::setBarTouchLock(bool lock) {
    auto b = bar();
    if (!b) return;
    b->_touchLock = lock;
    b->setLockHolder(lock ? this : nullptr);
}

void Item::goBack(std::function<void()> fn) {
    flyBack_.stop();
    if (!moveAlive() || !_move->getParent()) {
        if (_move) _move->removeFromParent(true);
        _move = nullptr;
        backInBar();
        if (fn) fn();
        return;
    }
    // Bring the picture's centre back over the item's centre, whatever its anchor.
    eng::Node* parent = _move->getParent();
    eng::Size s = getContentSize();
    eng::Vec2 home = parent->convertToNodeSpace(convertToWorldSpace({s.width / 2, s.height / 2}));
    eng::Rect box = _move->getBoundingBox();
    eng::Vec2 target = home + (_move->getPosition() - eng::Vec2{box.midX(), box.midY()});
    float t = target.distance(_move->getPosition()) / 1000;

    std::weak_ptr<eng::Node> self = weak();
    std::weak_ptr<eng::Node> move = _move;
    flyBack_ = dv::A::line({dv::A::moveTo(t, target), dv::A::fn([self, move, fn] {
                                auto m = move.lock();
                                if (m) m->removeFromParent(true);
                                auto me = std::static_pointer_cast<Item>(self.lock());
                                if (!me || me->isDestroyed()) return;
                                if (me->_move == m) me->_move = nullptr;
                                me->backInBar();
                                if (fn) fn();
                            })})
                   .at(_move);
}

void Item::goBackshow(std::function<void()> fn) {
    if (!isDestroyed()) {
        if (moveAlive()) _move->removeFromParent(true);
        _move = nullptr;
        backInBar();
    }
    if (fn) fn();
}

}  // namespace common
