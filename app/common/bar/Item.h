#pragma once
// The base of the items of the item bar. The base owns the item's touch and turns it into
// hooks that the subclass overrides:
//
//   beganEven (x, y)        a touch began on the item in the bar
//   movedEven (x, y)        the finger moved
//   createMoveNode (x, y)   once per drag, when the finger takes the item out of the bar:
//                           return the drag picture; the base keeps it as _move and keeps
//                           its anchor under the finger
//   endedEven (x, y)        the touch ended after a drag (_move exists)
//   endedEvenAll (x, y)     every touch end; _move is null when nothing was dragged out
//
// While dragged out, the item is hidden in the bar. After a drop the subclass calls goBack
// (a miss: the picture flies back) or, having removed _move itself, goBackshow (a hit).
// setBarTouchLock(true) keeps every item of the bar from starting a touch; the base lifts
// that lock itself when the item is back (goBack or goBackshow).
//
// A drag picture held out of the bar, or flying back to it, goes with the item when the
// bar (and so the item) goes away; no hook runs after that. A picture the subclass flies
// on after a hit is the subclass's own.
#include <functional>
#include <memory>
#include <string>

#include "engine/Action.h"
#include "framework/Node.h"

namespace common {

class Scrollview;

struct ItemParams {
    dv::Layer* layer = nullptr;  // the owner
    std::string image = {};
    int id = 0;
    std::string dImage = {};     // picture file of the drag picture
    float size = 1;              // scale factor of the drag picture
    std::string type = {};       // snowman items only
    int typeId = 0;              // snowman items only
};

class Item : public dv::Sprite {
public:
    explicit Item(const ItemParams& params);

    // ---- hooks of the subclass ----------------------------------------------------------
    virtual void beganEven(float /*x*/, float /*y*/) {}
    virtual void movedEven(float /*x*/, float /*y*/) {}
    virtual std::shared_ptr<eng::Node> createMoveNode(float /*x*/, float /*y*/) { return nullptr; }
    virtual void endedEven(float /*x*/, float /*y*/) {}
    virtual void endedEvenAll(float /*x*/, float /*y*/) {}

    // ---- offered to the subclass --------------------------------------------------------
    // true: no item of the bar starts a touch until this item is back in the bar.
    void setBarTouchLock(bool lock);
    // A failed drop: the drag picture flies back to the item's place in the bar, is removed,
    // the item shows again and then fn runs.
    void goBack(std::function<void()> fn = {});
    // After a successful drop whose drag picture the subclass has removed: the item shows
    // again, the bar lock that it set is lifted, then fn runs.
    void goBackshow(std::function<void()> fn = {});

    // The bar that holds the item: _bar, or else the nearest bar among its ancestors.
    [[nodiscard]] std::shared_ptr<Scrollview> bar() const;

    std::string dImage;
    float _size = 1;
    std::shared_ptr<eng::Node> _move;
    std::weak_ptr<Scrollview> _bar;

    void onDestructor() override;

    // ---- touch (owned by the base) --------------------------------------------------------
    dv::TouchBegan onTouchBegan(float x, float y) final;
    dv::TouchMoved onTouchMoved(float x, float y) final;
    void onTouchEnded(float x, float y) final;

    // How far the finger travels along the bar before the list scrolls, and sideways before
    // the item comes out of the bar while the finger is still over it.
    static constexpr float kScrollSlop = 10;
    static constexpr float kDragSlop = 20;

private:
    enum class Gesture { None, Scroll, Drag };
    [[nodiscard]] bool moveAlive() const { return _move && !_move->isDestroyed(); }
    // The item or its bar has gone away: no hook runs any more.
    [[nodiscard]] bool gone() const;
    // Removes the drag picture while the finger holds it or it flies back to the bar.
    void dropHeldPicture();
    void followFinger(float x, float y);
    void backInBar();

    Gesture gesture_ = Gesture::None;
    eng::Vec2 start_;
    eng::Vec2 last_;
    eng::ActionHandle flyBack_;
};

}  // namespace common
