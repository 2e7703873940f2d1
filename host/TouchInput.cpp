#include "host/TouchInput.h"

#include <algorithm>
#include <set>

#include "engine/Director.h"

namespace host {

void TouchInput::mouseDown(eng::Vec2 p) {
    if (mouseDown_) return;
    mouseDown_ = true;
    add(kMouseId, eng::TouchPhase::Began, p);
}

void TouchInput::mouseMoved(eng::Vec2 p) {
    if (mouseDown_) add(kMouseId, eng::TouchPhase::Moved, p);
}

void TouchInput::mouseUp(eng::Vec2 p) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    add(kMouseId, eng::TouchPhase::Ended, p);
}

void TouchInput::fingerDown(FingerKey f, eng::Vec2 p) {
    auto known = ids_.find(f);
    if (known == ids_.end()) {
        std::set<int> used;
        for (auto& [key, held] : ids_) used.insert(held.id);
        int id = kFirstFingerId;
        while (used.count(id)) ++id;
        known = ids_.emplace(f, Held{id, p}).first;
    }
    known->second.last = p;
    add(known->second.id, eng::TouchPhase::Began, p);
}

void TouchInput::fingerMoved(FingerKey f, eng::Vec2 p) {
    auto it = ids_.find(f);
    if (it == ids_.end()) return;
    it->second.last = p;
    add(it->second.id, eng::TouchPhase::Moved, p);
}

void TouchInput::fingerUp(FingerKey f, eng::Vec2 p) {
    auto it = ids_.find(f);
    if (it == ids_.end()) return;
    add(it->second.id, eng::TouchPhase::Ended, p);
    ids_.erase(it);
}

void TouchInput::fingerCancelled(FingerKey f, eng::Vec2 p) {
    auto it = ids_.find(f);
    if (it == ids_.end()) return;
    add(it->second.id, eng::TouchPhase::Cancelled, p);
    ids_.erase(it);
}

void TouchInput::focusLost() {
    mouseDown_ = false;
    ids_.clear();
    pending_.push_back({{}, true});
}

int TouchInput::idOf(FingerKey f) const {
    auto it = ids_.find(f);
    return it == ids_.end() ? 0 : it->second.id;
}

// The platform's list is read after the frame's events, so a finger that went down and up
// within the frame is already off it but also already released by its own up. A gone
// finger's cancel follows its last event of the frame, or leads the frame when it sent
// none, so a new finger of the same frame finds the node free.
void TouchInput::cancelGone() {
    if (ids_.empty()) return;
    std::vector<FingerKey> down = platform_.fingersDown();
    std::sort(down.begin(), down.end());
    for (auto it = ids_.begin(); it != ids_.end();) {
        if (std::binary_search(down.begin(), down.end(), it->first)) {
            ++it;
            continue;
        }
        const int id = it->second.id;
        auto last = std::find_if(pending_.rbegin(), pending_.rend(),
                                 [&](const Pending& e) { return !e.cancelAll && e.event.id == id; });
        auto at = last == pending_.rend() ? pending_.begin() : last.base();
        pending_.insert(at, Pending{{id, eng::TouchPhase::Cancelled, it->second.last}, false});
        it = ids_.erase(it);
    }
}

void TouchInput::frame() {
    cancelGone();
    auto& touch = eng::Director::get().touch();
    for (auto& e : pending_) {
        if (e.cancelAll)
            touch.queueCancelAll();
        else
            touch.queue(e.event);
    }
    pending_.clear();
}

}  // namespace host
