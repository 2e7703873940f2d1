/*
 * Keeps a column of items moving by chaining passes: a pass gives each item a move, the last
 * item's final step wraps the list, and that starts the next pass. The chain ends when no live
 * item is left, the speed is refused or stopMoveAction is called.
 */
#include "app/common/node/BaseUi.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "framework/A.h"

namespace common {

BaseUi::BaseUi(const BaseUiParams& params)
    : _main(params.main), _beginPos(params.beginPos), _width(params.width), _speed(params.speed.value_or(80)) {
    setClassName("BaseUi");
}

std::shared_ptr<BaseUi> BaseUi::create(const BaseUiParams& params) { return std::make_shared<BaseUi>(params); }

void BaseUi::slideUp() {
    _start = dv::A::fn([this] { pass(1, true); }).at(this);
}

void BaseUi::slideDowm() {
    _start = dv::A::fn([this] { pass(0, false); }).at(this);
}

void BaseUi::pass(int shift, bool up) {
    // Items that have gone leave the row.
    std::erase_if(_things, [](const eng::Node::Weak& w) { return !eng::alive(w); });
    if (_things.empty()) return;
    // Written as a negation so that NaN is refused too; the speed is a divisor below.
    if (!(_speed > 0)) {
        eng::logLine("BaseUi: the speed must be above 0; the conveyor stands");
        return;
    }
    // The closing step runs on an item, which may outlive the conveyor, so it holds only a weak
    // reference.
    eng::Node::Weak self = weak();
    for (size_t i = 0; i < _things.size(); ++i) {
        auto item = _things[i].lock();
        const eng::Vec2 from = item->getPosition();
        // With _beginPos 100 and _width 150, item 1 heads for 400 going up and 250 going down.
        const eng::Vec2 to{from.x, _beginPos + _width * static_cast<float>(static_cast<int>(i) + shift)};
        std::vector<dv::Step> steps{dv::A::moveTo(std::fabs(to.y - from.y) / _speed, to)};
        if (i + 1 == _things.size())
            steps.push_back(dv::A::fn([self, up] {
                auto me = std::dynamic_pointer_cast<BaseUi>(self.lock());
                if (!eng::alive(me)) return;
                if (up) {
                    me->upChangeArray();
                    me->slideUp();
                } else {
                    me->dowmChangeArray();
                    me->slideDowm();
                }
            }));
        dv::A::line(steps).at(item);
    }
}

void BaseUi::upChangeArray() {
    if (_things.empty()) return;
    auto first = _things.front().lock();
    auto last = _things.back().lock();
    if (first && last) last->setPosition(last->getPosition().x, first->getPosition().y - _width);
    // Turns A, B, C into C, A, B, so indices match slots again for the next pass.
    std::rotate(_things.rbegin(), _things.rbegin() + 1, _things.rend());
}

void BaseUi::dowmChangeArray() {
    if (_things.empty()) return;
    auto first = _things.front().lock();
    auto last = _things.back().lock();
    if (first && last) first->setPosition(first->getPosition().x, last->getPosition().y + _width);
    std::rotate(_things.begin(), _things.begin() + 1, _things.end());
}

void BaseUi::stopMoveAction() {
    // Cancels a pass not yet begun, which would otherwise set the items moving again.
    _start.stop();
    for (auto& w : _things)
        if (auto item = w.lock()) item->stopAllActions();
}

}  // namespace common
