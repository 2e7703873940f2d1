#include "app/common/GUI/ScrollView.h"

#include <algorithm>

#include "engine/TouchDispatcher.h"
#include "engine/Director.h"

namespace common::gui {

namespace {
// The middle of the visible band.
constexpr float kBandMiddle = (ScrollView::kBandTop + ScrollView::kBandBottom) / 2;
// Items that fit in the band without running.
constexpr size_t kStillItems = 3;
}  // namespace

ScrollView::ScrollView(ScrollViewParams params)
    : _items(std::move(params.items)),
      _space(std::max(0.0f, params.itemsSpace)),
      _clickMove(params.clickMove),
      _auto(params.isautoMove),
      _uipath(std::move(params.uipath)) {
    setClassName("GuiScrollView");
    setContentSize(params.rect.size);
    // The band's middle lies on the view's centre, which the menu puts on its window.
    _holder = eng::Node::create();
    _holder->setPosition(params.rect.size.width / 2, params.rect.size.height / 2 - kBandMiddle);
    addChild(_holder, 0);
    for (auto& item : _items)
        if (item) _holder->addChild(item, 0);
    layout();
    if (_clickMove) bindTouch();
}

void ScrollView::onRender() {
    dv::Node::onRender();
    scheduleUpdate([this](float dt) { run(dt); });
}

std::shared_ptr<ScrollView> ScrollView::create(ScrollViewParams params) {
    return std::make_shared<ScrollView>(std::move(params));
}

float ScrollView::maxOffset() const {
    return _items.size() > kStillItems ? static_cast<float>(_items.size() - kStillItems) * _space : 0;
}

void ScrollView::setOffset(float offset) {
    _offset = std::clamp(offset, 0.0f, maxOffset());
    layout();
}

void ScrollView::layout() {
    // At offset 0 the first item is the top one of a centred page of at most three.
    const float shown = static_cast<float>(std::min(_items.size(), kStillItems));
    const float top = kBandMiddle + (shown - 1) / 2 * _space;
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i]) _items[i]->setPosition(0, top - static_cast<float>(i) * _space + _offset);
}

void ScrollView::stopAutoScroll() { _auto = false; }
void ScrollView::startAutoScroll() { _auto = true; }

void ScrollView::run(float dt) {
    // A finger on the list holds it.
    if (!_auto || maxOffset() <= 0 || eng::Director::get().touch().isHeld(this)) return;
    float next = _offset + _direction * kAutoSpeed * dt;
    if (next >= maxOffset()) {
        next = maxOffset();
        _direction = -1;
    } else if (next <= 0) {
        next = 0;
        _direction = 1;
    }
    setOffset(next);
}

dv::TouchBegan ScrollView::onTouchBegan(float x, float y) {
    if (!_clickMove || maxOffset() <= 0) return false;
    _lastY = _holder->convertToNodeSpace({x, y}).y;
    return true;
}

dv::TouchMoved ScrollView::onTouchMoved(float x, float y) {
    const float now = _holder->convertToNodeSpace({x, y}).y;
    setOffset(_offset + now - _lastY);
    _lastY = now;
    return {};
}

void ScrollView::onTouchEnded(float, float) {}

}  // namespace common::gui
