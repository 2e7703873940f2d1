#pragma once
// Multi-touch with ids, delivered one touch at a time to bound nodes front to back in draw
// order. A claimed touch stays with its node; a node holds at most one touch at a time.
//
// A claim ends with onTouchEnded (the finger's up) or onTouchCancelled: a cancelled event,
// the same id going down again (a lost up), cancelAll (scene change, the window losing
// focus). It ends silently only where the node itself ended it or is going away: a Stop
// from onTouchMoved, unbindTouch, the node's removal.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Node.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 location;
};

class TouchDispatcher {
public:
    // Events are queued and delivered at the start of the next step.
    void queue(const TouchEvent& e) { queue_.push_back(e); }
    void dispatchQueued(Node* root);
    void dispatch(const TouchEvent& e, Node* root);
    // Cancels every live touch in the order of the queue (the window losing focus).
    void queueCancelAll() { queue_.push_back(TouchEvent{kAllTouches, TouchPhase::Cancelled, {}}); }
    // Drops the live touch of a node without calling it (Stop, unbind, removal).
    void cancelFor(const Node* node);
    // Ends every live touch with onTouchCancelled (scene change, focus lost).
    void cancelAll();
    // Drops every live touch without calling anyone (the director's teardown).
    void forgetAll() { live_.clear(); }
    [[nodiscard]] bool isHeld(const Node* node) const;
    [[nodiscard]] size_t liveTouches() const { return live_.size(); }
    // Touchable nodes under root in draw order, back to front (for tests and the monkey).
    void collectTouchable(Node* root, std::vector<Node*>& out);

private:
    struct Claim {
        Node::Weak node;
        const Node* key;
        Touch touch;
    };
    static constexpr int kAllTouches = -2147483647 - 1;
    void began(const TouchEvent& e, Node* root);
    void cancelClaims(std::vector<Claim> claims);
    void collect(Node* n, std::vector<Node*>& out);
    std::vector<TouchEvent> queue_;
    std::map<int, std::vector<Claim>> live_;  // touch id -> claimers
    std::vector<Node*> scratch_;
};

}  // namespace eng
