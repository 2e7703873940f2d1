#pragma once
// The base of an endless vertical conveyor: the items of `_things` rest in slots `_width`
// apart from `_beginPos` up; a pass moves every item one slot up (slideUp) or down
// (slideDowm) at `_speed` points a second, and when the last item arrives the item that left
// the row is put at the other end and the next pass starts.
//
//   auto belt = common::BaseUi::create({.main = this, .beginPos = 100, .width = 150});
//   belt->to(this, 5);
//   for (auto& item : items) belt->_things.push_back(item);   // the user fills the list
//   belt->slideUp();
#include <memory>
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "framework/Node.h"

namespace common {

struct BaseUiParams {
    eng::Node* main = nullptr;
    float beginPos = 0;                            // height of the lowest slot
    float width = 0;                               // distance between slots
    std::optional<float> speed = std::nullopt;     // points a second, 80 when missing
};

class BaseUi : public dv::Sprite {
public:
    explicit BaseUi(const BaseUiParams& params);
    static std::shared_ptr<BaseUi> create(const BaseUiParams& params);

    void slideUp();
    void slideDowm();
    // Stops every item (and a pass about to start): the conveyor stands where it is.
    void stopMoveAction();
    // The last item goes one _width below the first and becomes the first.
    void upChangeArray();
    // The first item goes one _width above the last and becomes the last.
    void dowmChangeArray();

    eng::Node* _main;  // the owner's main layer, which outlives the conveyor
    float _beginPos;
    float _width;
    float _speed;
    std::vector<eng::Node::Weak> _things;

private:
    // One pass towards slot i + shift for item i (from 0), then the wrap and the next pass.
    void pass(int shift, bool up);
    eng::ActionHandle _start;
};

}  // namespace common
