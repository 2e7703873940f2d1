#pragma once
// The item bar of the leaf scenes (skirt and headband): the clip "manualskirt/ui/ui.png" with
// its overlay "manualskirt/ui/ui2.png", items 140 apart, three a page, scrolling, at most 320
// high. It waits beyond the right edge, comes in locked and is free 1.8 s after its preview.
//
//   _scrollview = common::loadLeafBar(this, items);
//   common::enterLeafBar(_scrollview, {}, [this] { return !_finish; }, [this] { guide(); });
//   common::quitLeafBar(_scrollview, 0.3f, [this] { next(); });
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/common/bar/Scrollview.h"
#include "engine/Math.h"
#include "framework/Node.h"

namespace common {

// Where the bar rests: (850 + 2 X, 230 + Y), 50 points further left from X 60 on.
[[nodiscard]] eng::Vec2 leafBarPos();

// The bar with items on layer at z 100, touch bound, at (850 + X + W/2, 230 + Y) beyond the
// right edge; every item's _bar is the bar.
std::shared_ptr<Scrollview> loadLeafBar(dv::Layer* layer, std::vector<std::shared_ptr<Item>> items);

// Locks the bar and brings it in (60 points' overshoot). Once in: the preview (0.3 s) and
// onIn; 1.8 s (0.3 x 2 x 3) later, when the bar is still there and mayOpen() says so, the
// bar is unlocked and onOpen runs.
void enterLeafBar(const std::shared_ptr<Scrollview>& bar, std::function<void()> onIn, std::function<bool()> mayOpen,
                  std::function<void()> onOpen);

// Locks the bar held in slot and sends it out (in `time` seconds when given, else its own);
// once gone it is removed, slot is emptied and then runs. Nothing when slot is empty. The
// slot is a member of the layer that owns the bar, so it outlives the bar's callback.
void quitLeafBar(std::shared_ptr<Scrollview>& slot, std::optional<float> time, std::function<void()> then);

}  // namespace common
