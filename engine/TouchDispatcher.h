#pragma once
// Multi-touch with ids, delivered one touch at a time to bound nodes front to back in draw
// order. A claimed touch stays with its node; a node holds at most one touch at a time.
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
    // Cancels the live touch of a node without calling it (unbind, removal).
    void cancelFor(const Node* node);
    // Forgets every live touch (scene change).
    void cancelAll();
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
    void began(const TouchEvent& e, Node* root);
    void collect(Node* n, std::vector<Node*>& out);
    std::vector<TouchEvent> queue_;
    std::map<int, std::vector<Claim>> live_;  // touch id -> claimers
    std::vector<Node*> scratch_;
};

}  // namespace eng
