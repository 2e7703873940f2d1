#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Errors.h"

namespace eng {

void TouchDispatcher::dispatchQueued(Node* root) {
    std::vector<TouchEvent> events;
    events.swap(queue_);
    for (auto& e : events) dispatch(e, root);
}

void TouchDispatcher::collect(Node* n, std::vector<Node*>& out) {
    if (!n->isVisible() || n->isDestroyed()) return;
    const auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i].get(), out);
    if (n->isTouchBound() && n->isRunning()) out.push_back(n);
    for (; i < kids.size(); ++i) collect(kids[i].get(), out);
}

void TouchDispatcher::collectTouchable(Node* root, std::vector<Node*>& out) {
    out.clear();
    if (root) collect(root, out);
}

bool TouchDispatcher::isHeld(const Node* node) const {
    for (auto& [id, claims] : live_)
        for (auto& c : claims)
            if (c.key == node) return true;
    return false;
}

static bool clipAllows(const Node* n, Vec2 p) {
    for (const Node* a = n; a; a = a->getParent())
        if (!a->allowsTouchAt(p)) return false;
    return true;
}

void TouchDispatcher::began(const TouchEvent& e, Node* root) {
    // A lost end of an earlier touch with this id: that touch is cancelled first.
    if (auto old = live_.find(e.id); old != live_.end()) {
        std::vector<Claim> claims = std::move(old->second);
        live_.erase(old);
        cancelClaims(std::move(claims));
    }
    scratch_.clear();
    collect(root, scratch_);
    // Raw pointers are safe here: game code that runs in between can only detach candidates,
    // and the director keeps detached nodes alive to the end of the step.
    std::vector<Node*> order;
    order.swap(scratch_);
    Touch t{e.id, e.location, e.location, e.location};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* n = *it;
        if (n->isDestroyed() || !n->isTouchBound() || !n->isVisibleInTree()) continue;
        if (isHeld(n)) continue;  // one touch per node: a second finger passes it by
        if (!n->hitTest(e.location) || !clipAllows(n, e.location)) continue;
        Node::Ptr keep = n->ptr();  // the handler may remove the node it runs on
        TouchClaim claim = TouchClaim::Refuse;
        guarded("touch began", [&] { claim = n->onTouchBegan(t); });
        if (claim == TouchClaim::Refuse || n->isDestroyed() || !n->isTouchBound()) continue;
        live_[e.id].push_back(Claim{n->weak(), n, t});
        if (claim == TouchClaim::Swallow) break;
    }
    order.clear();
    scratch_.swap(order);  // keep the capacity for the next touch
}

void TouchDispatcher::dispatch(const TouchEvent& e, Node* root) {
    if (e.id == kAllTouches) {
        cancelAll();
        return;
    }
    if (e.phase == TouchPhase::Began) {
        if (root) began(e, root);
        return;
    }
    auto found = live_.find(e.id);
    if (found == live_.end()) return;
    std::vector<Claim> claims = found->second;
    for (auto& c : claims) {
        auto node = c.node.lock();
        // Skip claims that an earlier handler of this event cancelled (unbind, removal).
        auto cur = live_.find(e.id);
        if (cur == live_.end()) break;
        auto& v = cur->second;
        auto mine = std::find_if(v.begin(), v.end(), [&](auto& x) { return x.key == c.key; });
        if (mine == v.end()) continue;
        mine->touch.previous = mine->touch.location;
        mine->touch.location = e.location;
        Touch t = mine->touch;
        bool drop = e.phase != TouchPhase::Moved || !node || node->isDestroyed();
        if (drop) {
            v.erase(mine);
            if (v.empty()) live_.erase(cur);
        }
        if (!node || node->isDestroyed()) continue;
        if (e.phase == TouchPhase::Moved) {
            TouchMove r = TouchMove::Continue;
            guarded("touch moved", [&] { r = node->onTouchMoved(t); });
            if (r == TouchMove::Stop) cancelFor(c.key);
        } else if (e.phase == TouchPhase::Ended) {
            guarded("touch ended", [&] { node->onTouchEnded(t); });
        } else {
            guarded("touch cancelled", [&] { node->onTouchCancelled(t); });
        }
    }
}

void TouchDispatcher::cancelFor(const Node* node) {
    for (auto it = live_.begin(); it != live_.end();) {
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& c) { return c.key == node; }), v.end());
        it = v.empty() ? live_.erase(it) : std::next(it);
    }
}

// The claims are already out of live_: a handler may take new touches or cancel others.
void TouchDispatcher::cancelClaims(std::vector<Claim> claims) {
    for (auto& c : claims) {
        auto node = c.node.lock();
        if (!node || node->isDestroyed()) continue;
        guarded("touch cancelled", [&] { node->onTouchCancelled(c.touch); });
    }
}

void TouchDispatcher::cancelAll() {
    // Touch ids in order; a handler that ends its touch in turn finds the map already empty.
    std::vector<Claim> claims;
    for (auto& [id, v] : live_) claims.insert(claims.end(), v.begin(), v.end());
    live_.clear();
    cancelClaims(std::move(claims));
}

}  // namespace eng
