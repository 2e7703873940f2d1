#include "app/common/bar/Scrollview.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/ColorRect.h"
#include "engine/Sprite.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/ClippingNode.h"
#include "framework/A.h"

namespace common {

Scrollview::Scrollview(ScrollviewParams params)
    : _items(std::move(params.items)),
      clipImg_(std::move(params.clipImg)),
      needPreview_(params.needPreview),
      maxperpage_(std::max(1, params.maxperpage)),
      isScroll_(params.isScroll),
      pos_(params.pos) {
    setClassName("Scrollview");
    setAnchorPoint({0.5f, 0.5f});
    eng::Size size{160, 420};
    if (!clipImg_.empty())
        if (auto tex = eng::TextureCache::get().load(clipImg_)) size = tex->size();
    setContentSize(size);

    // A page of item centres spans at most maxHeight.
    space_ = std::max(0.0f, params.itemsSpace);
    if (maxperpage_ > 1 && params.maxHeight > 0)
        space_ = std::min(space_, params.maxHeight / static_cast<float>(maxperpage_ - 1));

    // The window: items show and take touches only where the clip picture is drawn.
    auto clip = eng::ClippingNode::create();
    if (!clipImg_.empty()) {
        auto stencil = eng::Sprite::create(clipImg_);
        stencil->setPosition(size.width / 2, size.height / 2);
        clip->setStencil(stencil);
        clip->setAlphaThreshold(0.05f);
    } else {
        clip->setStencil(eng::ColorRect::create({255, 255, 255, 255}, size));
    }
    clip->setContentSize(size);
    clip_ = clip;
    addChild(clip_, 0);
    list_ = eng::Node::create();
    clip_->addChild(list_, 0);
    for (auto& item : _items)
        if (item) list_->addChild(item, 0);
    layout();
}

std::shared_ptr<Scrollview> Scrollview::create(ScrollviewParams params) {
    return std::make_shared<Scrollview>(std::move(params));
}

void Scrollview::onRender() {
    itemScales_.clear();
    for (auto& item : _items) itemScales_.push_back(item ? item->getScale() : 1.0f);
}

void Scrollview::layout() {
    eng::Size s = getContentSize();
    auto shown = static_cast<float>(std::min<size_t>(_items.size(), static_cast<size_t>(maxperpage_)));
    float top = s.height / 2 + (shown - 1) / 2 * space_;
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i]) _items[i]->setPosition(s.width / 2, top - static_cast<float>(i) * space_);
}

float Scrollview::maxScroll() const {
    if (!isScroll_ || _items.size() <= static_cast<size_t>(maxperpage_)) return 0;
    return static_cast<float>(_items.size() - static_cast<size_t>(maxperpage_)) * space_;
}

bool Scrollview::canScroll() const { return !_cannotMove && maxScroll() > 0; }

float Scrollview::scrolled() const { return list_->getPosition().y; }

void Scrollview::scrollBy(float dy) {
    if (!canScroll()) return;
    for (auto& h : previews_) h.stop();
    list_->setPosition(0, std::clamp(scrolled() + dy, 0.0f, maxScroll()));
}

void Scrollview::scrollByFinger(eng::Vec2 from, eng::Vec2 to) {
    scrollBy(convertToNodeSpace(to).y - convertToNodeSpace(from).y);
}

bool Scrollview::containsWorld(eng::Vec2 world) const {
    eng::Size s = getContentSize();
    return eng::Rect{0, 0, s.width, s.height}.contains(convertToNodeSpace(world));
}

Item* Scrollview::lockHolder() const {
    return eng::liveAs<Item>(lockHolder_);
}

void Scrollview::setLockHolder(Item* item) {
    lockHolder_ = item ? item->weak() : std::weak_ptr<eng::Node>{};
}

void Scrollview::enter(std::function<void()> fn, float offset, bool spring) {
    slide_.stop();
    auto self = std::static_pointer_cast<Scrollview>(ptr());
    std::weak_ptr<Scrollview> weak = self;
    eng::Vec2 over{pos_.x - offset, pos_.y};
    dv::Step settle = spring ? dv::A::easing("backout", dv::A::moveTo(0.25f, pos_))
                             : dv::A::easing("sineout", dv::A::moveTo(0.15f, pos_));
    slide_ = dv::A::line({dv::A::easing("sineout", dv::A::moveTo(0.4f, over)), settle, dv::A::fn([weak, fn] {
                              auto bar = weak.lock();
                              if (!bar || bar->isDestroyed()) return;
                              if (bar->needPreview_) bar->preview(0.3f);
                              if (fn) fn();
                          })})
                 .at(this);
}

void Scrollview::preview(float t) {
    for (auto& h : previews_) h.stop();
    previews_.clear();
    t = std::max(0.0f, t);
    for (size_t i = 0; i < _items.size() && i < itemScales_.size(); ++i) {
        auto& item = _items[i];
        if (!item || item->isDestroyed()) continue;
        float s = itemScales_[i];
        item->setScale(s);
        previews_.push_back(dv::A::line({dv::A::scaleTo(t, s * 1.15f), dv::A::scaleTo(t, s)}).at(item));
    }
    list_->setPosition(0, 0);
    if (maxScroll() > 0)
        previews_.push_back(dv::A::line({dv::A::easing("sineinout", dv::A::moveTo(t, {0, maxScroll()})),
                                         dv::A::delay(t), dv::A::easing("sineinout", dv::A::moveTo(t, {0, 0}))})
                                .at(list_));
}

void Scrollview::quit(std::function<void()> fn) {
    slide_.stop();
    _touchLock = true;
    _cannotMove = true;
    std::weak_ptr<Scrollview> weak = std::static_pointer_cast<Scrollview>(ptr());
    float outX = eng::Director::get().getVisibleSize().width + getContentSize().width * getScaleX() / 2 + 10;
    if (getParent()) outX = getParent()->convertToNodeSpace({outX, 0}).x;
    slide_ = dv::A::line({dv::A::easing("sinein", dv::A::moveTo(std::max(0.0f, _time), {outX, getPosition().y})),
                          dv::A::fn([weak, fn] {
                              auto bar = weak.lock();
                              if (bar && !bar->isDestroyed() && fn) fn();
                          })})
                 .at(this);
}

dv::TouchBegan Scrollview::onTouchBegan(float x, float y) {
    if (_touchLock || !containsWorld({x, y})) return false;
    last_ = {x, y};
    return true;
}

dv::TouchMoved Scrollview::onTouchMoved(float x, float y) {
    scrollByFinger(last_, {x, y});
    last_ = {x, y};
    return {};
}

}  // namespace common
