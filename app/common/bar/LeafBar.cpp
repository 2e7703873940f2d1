#include "app/common/bar/LeafBar.h"

#include <utility>

#include "app/common/constant/Screen.h"
#include "framework/D.h"
#include "framework/Screen.h"

namespace common {

eng::Vec2 leafBarPos() {
    return X() >= 60 ? eng::Vec2{800 + 2 * X(), 230 + Y()} : eng::Vec2{850 + 2 * X(), 230 + Y()};
}

std::shared_ptr<Scrollview> loadLeafBar(dv::Layer* layer, std::vector<std::shared_ptr<Item>> items) {
    auto bar = Scrollview::create({.mainLayer = layer,
                                   .clipImg = "manualskirt/ui/ui.png",
                                   .needPreview = false,
                                   .items = std::move(items),
                                   .itemsSpace = 140,
                                   .maxperpage = 3,
                                   .isScroll = true,
                                   .maxHeight = 320,
                                   .pos = leafBarPos()});
    bar->to(layer, 100).p(850 + X() + dv::V::w_2(), 230 + Y());
    bar->bindTouch();
    dv::D::img("manualskirt/ui/ui2.png")->to(bar, 1000).p(bar->cw() / 2, bar->ch() / 2);
    for (auto& item : bar->_items) item->_bar = bar;
    return bar;
}

void enterLeafBar(const std::shared_ptr<Scrollview>& bar, std::function<void()> onIn, std::function<bool()> mayOpen,
                  std::function<void()> onOpen) {
    bar->_cannotMove = true;
    bar->_touchLock = true;
    std::weak_ptr<Scrollview> weak = bar;
    bar->enter(
        [weak, onIn = std::move(onIn), mayOpen = std::move(mayOpen), onOpen = std::move(onOpen)] {
            auto b = weak.lock();
            if (!b || b->isDestroyed()) return;
            b->preview(0.3f);
            if (onIn) onIn();
            b->performWithDelay(
                [weak, mayOpen, onOpen] {
                    auto open = weak.lock();
                    if (!open || (mayOpen && !mayOpen())) return;
                    open->_touchLock = false;
                    open->_cannotMove = false;
                    if (onOpen) onOpen();
                },
                0.3f * 2 * 3);
        },
        60);
}

void quitLeafBar(std::shared_ptr<Scrollview>& slot, std::optional<float> time, std::function<void()> then) {
    auto bar = slot;
    if (!bar) return;
    if (time) bar->_time = *time;
    std::weak_ptr<Scrollview> weak = bar;
    bar->quit([&slot, weak, then = std::move(then)] {
        // The bar may go with the last handle: take what the callback needs first.
        auto next = then;
        if (auto b = weak.lock()) b->removeFromParent(true);
        slot = nullptr;
        if (next) next();
    });
}

}  // namespace common
