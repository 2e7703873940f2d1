#pragma once
// The vertical list of a side menu. Its content size is `rect`'s; the menu sets its anchor
// to the centre, scales it and puts it in a clipping window. The items stand in a holder that
// stays put, one above the other `itemsSpace` apart, the list scrolling by moving the items
// themselves. The band from y -450 to -50 of the holder is the stretch that lies on the view's
// centre (it shows in the window); three items or fewer lie in it and stay still. A longer
// list runs up and back between its ends: by itself while auto scrolling is on, and under a
// finger that drags the view when `clickMove` is set.
//
//   auto view = common::gui::ScrollView::create({.rect = {0, 0, 230, V::h()}, .itemsSpace = 150,
//                                                .items = items, .clickMove = true, .isautoMove = true});
//   view->to(clip, 10).p(0, 0).anchor(0.5f, 0.5f).scale(0.85f);
//
// Named apart from the item bar's Scrollview (common/bar) in its namespace, its files and its
// class name in the tree ("GuiScrollView").
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/Node.h"

namespace common::gui {

struct ScrollViewParams {
    eng::Rect rect{0, 0, 230, 768};
    float itemsSpace = 150;
    std::vector<std::shared_ptr<eng::Node>> items = {};  // not yet parented, in list order
    bool clickMove = false;                              // a finger may drag the list
    bool isautoMove = false;                             // the list runs by itself from the start
    std::string uipath = {};                             // the panel's picture
};

class ScrollView : public dv::Node {
public:
    // The visible band of the holder, both ends included.
    static constexpr float kBandTop = -50;
    static constexpr float kBandBottom = -450;
    // Speed of the automatic run, points of the holder per second.
    static constexpr float kAutoSpeed = 40;

    explicit ScrollView(ScrollViewParams params);
    static std::shared_ptr<ScrollView> create(ScrollViewParams params);

    void onRender() override;

    void stopAutoScroll();
    void startAutoScroll();
    [[nodiscard]] bool isAutoScrolling() const { return _auto; }

    // How far the list has run up, 0 to maxOffset().
    [[nodiscard]] float offset() const { return _offset; }
    [[nodiscard]] float maxOffset() const;
    void setOffset(float offset);

    [[nodiscard]] const std::vector<std::shared_ptr<eng::Node>>& items() const { return _items; }
    // The node the items stand in.
    [[nodiscard]] eng::Node* holder() const { return _holder.get(); }
    [[nodiscard]] static bool inBand(float y) { return y >= kBandBottom && y <= kBandTop; }

    dv::TouchBegan onTouchBegan(float x, float y) override;
    dv::TouchMoved onTouchMoved(float x, float y) override;
    void onTouchEnded(float x, float y) override;

private:
    void layout();
    void run(float dt);

    std::vector<std::shared_ptr<eng::Node>> _items;
    std::shared_ptr<eng::Node> _holder;
    float _space;
    bool _clickMove;
    bool _auto;
    std::string _uipath;
    float _offset = 0;
    float _direction = 1;  // the automatic run goes up (+1) or back (-1)
    float _lastY = 0;      // the finger's last y, in the holder's frame
};

}  // namespace common::gui
