#pragma once
// The item bar: a vertical strip of items seen through the shape of its clip picture. Its
// content size is the clip picture's, its anchor its centre. The items stand one above the
// other, itemsSpace apart (less when a page of maxperpage items would span more than
// maxHeight), the first page centred in the window. When the bar holds more than a page and
// isScroll is set, a finger moving along the bar scrolls the list; items scrolled out of the
// window are neither drawn nor touched.
//
//   auto bar = common::Scrollview::create({.mainLayer = this, .clipImg = "common/ui/ui.png",
//                                          .items = items, .pos = {850 + 2 * X, 230 + Y}});
//   bar->to(this, 100).p(850 + X + V.w_2, 230 + Y);
//   bar->_touchLock = bar->_cannotMove = true;
//   bar->enter([b = bar.get()] { b->preview(0.3f); ... }, 60);
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/bar/Item.h"
#include "engine/Action.h"
#include "framework/Node.h"

namespace common {

struct ScrollviewParams {
    dv::Layer* mainLayer = nullptr;                 // the owner's main layer
    std::string clipImg = {};                       // the picture that outlines the bar
    bool needPreview = false;                       // true: enter previews the items by itself
    std::vector<std::shared_ptr<Item>> items = {};  // not yet placed
    float itemsSpace = 140;
    int maxperpage = 3;
    bool isScroll = true;
    float maxHeight = 320;
    eng::Vec2 pos = {};                             // where the bar comes to rest
};

class Scrollview : public dv::Node {
public:
    explicit Scrollview(ScrollviewParams params);
    static std::shared_ptr<Scrollview> create(ScrollviewParams params);

    void onRender() override;

    // Slides the bar to pos: it overshoots by `offset` points to the left and settles back
    // (with a little spring when `spring` is true), then calls fn.
    void enter(std::function<void()> fn = {}, float offset = 60, bool spring = false);
    // Shows the items once: each pulses, and a list longer than a page runs to its end and
    // back. Over within 3 t seconds.
    void preview(float t);
    // Locks the bar, slides it out to the right in _time seconds and then calls fn.
    void quit(std::function<void()> fn = {});
    void quit(std::nullptr_t, std::function<void()> fn) { quit(std::move(fn)); }

    std::vector<std::shared_ptr<Item>> _items;
    bool _touchLock = false;
    bool _cannotMove = false;
    float _time = 0.5f;

    // ---- used by the items --------------------------------------------------------------
    // The list may scroll now (more than a page, isScroll, not _cannotMove).
    [[nodiscard]] bool canScroll() const;
    // Scrolls the list by dy points of the bar (positive: the items move up), kept in range.
    void scrollBy(float dy);
    // Scrolls the list with a finger that moved from one world point to another.
    void scrollByFinger(eng::Vec2 from, eng::Vec2 to);
    // How far the list is scrolled, 0 to maxScroll().
    [[nodiscard]] float scrolled() const;
    [[nodiscard]] float maxScroll() const;
    // Whether a world point lies inside the bar's box.
    [[nodiscard]] bool containsWorld(eng::Vec2 world) const;
    // The item that set the bar lock, if any.
    [[nodiscard]] Item* lockHolder() const;
    void setLockHolder(Item* item);

    // ---- touch: a finger on the bar's own area scrolls the list ----------------------------
    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;

private:
    void layout();

    std::string clipImg_;
    bool needPreview_;
    float space_;
    int maxperpage_;
    bool isScroll_;
    eng::Vec2 pos_;
    std::shared_ptr<eng::Node> clip_;  // the window
    std::shared_ptr<eng::Node> list_;  // holds the items; its y is the scroll
    std::vector<float> itemScales_;
    eng::ActionHandle slide_;
    std::vector<eng::ActionHandle> previews_;
    std::weak_ptr<eng::Node> lockHolder_;
    eng::Vec2 last_;
};

}  // namespace common
