/*
 * Keeps the scene tree and carries lifecycle, transforms, touch tests and drawing through it.
 * Entering, leaving and cleanup spread from a node to its children over copies of the child list,
 * because hooks may change the tree. Removal runs the exit hooks, then clears the parent link,
 * then cleans up. Actions, timers and touches live in the current director under the node's
 * address, so both cleanup and destruction withdraw them there. Transforms and opacity are
 * computed when asked for, not cached.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"

namespace eng {

namespace {
// Shared by all nodes and only ever counted up, so a later stamp means a later arrival whichever
// parent is involved.
uint64_t g_arrival = 0;
}

Node::Node() : arrival_(++g_arrival) {}

Node::~Node() {
    // There may be no current director, hence the test. With one, entries keyed by this address
    // must go before the memory can be reused.
    if (Director* d = currentDirector()) {
        d->actions().removeAll(this);
        d->scheduler().unscheduleAllOf(this);
        d->touch().cancelFor(this);
    }
    // Children may outlive this node through other shared handles, so their raw parent pointers
    // must not be left dangling.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Node::addChild(const Ptr& child, int z) {
    if (!child || child.get() == this) return;
    if (child->parent_) {
        logLine("addChild: node already has a parent");
        return;
    }
    child->parent_ = this;
    child->z_ = z;
    // A fresh stamp puts the child after siblings of equal z, even if it was created before them.
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    sortDirty_ = true;
    // A child joining a live tree catches up at once. If this node's transition has not finished,
    // the child gets that second call later, with the rest of the tree.
    if (running_) {
        child->onEnter();
        if (enterFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(const Ptr& child, int z, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, z);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    } else if (cleanup) {
        cleanupTree();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // Holds the node through the hooks below, as the erased entry may have been its last owner.
    Ptr keep = children_[index];
    children_.erase(children_.begin() + static_cast<long>(index));
    sortDirty_ = true;
    if (keep->running_) {
        keep->onExitTransitionDidStart();
        keep->onExit();
    }
    // Cleared after the exit hooks, which can still reach the parent, and before cleanup, which
    // can't.
    keep->parent_ = nullptr;
    if (cleanup) keep->cleanupTree();
    // Raw pointers to the node taken earlier in the step, by live() for example, stay usable until
    // the step ends.
    if (Director* d = currentDirector()) d->keepUntilEndOfStep(keep);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

const std::vector<Node::Ptr>& Node::sortedChildren() {
    // Sorting is put off until the order is needed, so many additions cost one sort. The returned
    // reference is to a cache that a later call may rebuild.
    if (sortDirty_ || sorted_.size() != children_.size()) {
        sorted_ = children_;
        std::stable_sort(sorted_.begin(), sorted_.end(), [](const Ptr& a, const Ptr& b) {
            if (a->z_ != b->z_) return a->z_ < b->z_;
            return a->arrival_ < b->arrival_;
        });
        sortDirty_ = false;
    }
    return sorted_;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* n = c->findByName(name)) return n;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    // Restamps even when z is unchanged, which moves the node behind its equals in the order and
    // so draws it over them.
    arrival_ = ++g_arrival;
    if (parent_) parent_->sortDirty_ = true;
}

// Moves the anchor to the origin, scales, turns, then moves to the position. A 100 by 50 node
// anchored at its middle and placed at (200, 100) gets tx 150 and ty 75. When the anchor is
// ignored for placement, the position is first raised by (50, 25), so the lower-left corner lands
// on (200, 100) at scale 1 without a turn.
Affine Node::nodeToParentTransform() const {
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 pos = position_;
    if (ignoreAnchor_) pos += ap;
    // Most nodes are not turned; skipping the trigonometry keeps hit tests and walks cheap.
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        float r = degToRad(rotation_);
        cs = std::cos(r);
        sn = std::sin(r);
    }
    Affine t;
    t.a = cs * scaleX_;
    // The minus sign makes positive angles clockwise with y up: at 90 degrees, (1, 0) maps to (0,
    // -1).
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the nearest parent is applied first and the root
    // last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    float o = opacity_;
    for (const Node* p = parent_; p; p = p->parent_) {
        // The first ancestor that does not cascade ends the chain, so nothing above it fades this
        // node either. With cascading on, 128 under 128 gives 64.
        if (!p->cascadeOpacity_) break;
        o = o * p->opacity_ / 255.0f;
    }
    return static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 255.0f)));
}

void Node::onEnter() {
    // Set before the walk, so a child added by a hook is entered by addChild. The checks below
    // then skip it, along with children removed meanwhile.
    running_ = true;
    auto copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    enterFinished_ = true;
    auto copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this && !c->enterFinished_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    running_ = false;
    enterFinished_ = false;
    auto copy = children_;
    for (auto& c : copy)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::enterTree(bool transitionFinished) {
    onEnter();
    if (transitionFinished) onEnterTransitionDidFinish();
}

void Node::exitTree() {
    onExitTransitionDidStart();
    onExit();
}

void Node::cleanupTree() {
    if (destroyed_) return;
    // Marked first, so a cleanup hook that removes or cleans this node again returns at once, and
    // runAction or scheduleUpdate calls from it do nothing.
    destroyed_ = true;
    touchBound_ = false;
    if (Director* d = currentDirector()) {
        d->actions().removeAll(this);
        d->scheduler().unscheduleAllOf(this);
        d->touch().cancelFor(this);
    }
    updateId_ = 0;
    guarded("node cleanup", [this] { onCleanup(); });
    auto copy = children_;
    for (auto& c : copy) c->cleanupTree();
}

ActionHandle Node::runAction(const ActionPtr& action) {
    if (destroyed_ || !action) return {};
    return Director::get().actions().add(this, action);
}

void Node::stopAllActions() {
    if (Director* d = currentDirector()) d->actions().removeAll(this);
}

void Node::pauseActions() { Director::get().actions().pause(this); }
void Node::resumeActions() { Director::get().actions().resume(this); }

size_t Node::numberOfRunningActions() const {
    Director* d = currentDirector();
    return d ? d->actions().count(this) : 0;
}

ActionHandle Node::performWithDelay(std::function<void()> fn, float seconds) {
    return runAction(makeDelayedCall(std::move(fn), seconds));
}

void Node::scheduleUpdate(std::function<void(float)> fn) {
    if (destroyed_) return;
    // A node has one update at a time: a new one replaces the old.
    unscheduleUpdate();
    updateId_ = Director::get().scheduler().scheduleUpdate(this, std::move(fn));
}

void Node::unscheduleUpdate() {
    if (updateId_ != 0) {
        if (Director* d = currentDirector()) d->scheduler().unschedule(updateId_);
        updateId_ = 0;
    }
}

void Node::bindTouch(float fx, float fy) {
    if (destroyed_) return;
    touchBound_ = true;
    rectFactorX_ = fx;
    rectFactorY_ = fy;
}

void Node::unbindTouch() {
    touchBound_ = false;
    if (Director* d = currentDirector()) d->touch().cancelFor(this);
}

// Tests in the node's own space, so turns and scales need no special care. The box grows evenly
// about its centre: 100 by 40 with factors 1.2 and 1.5 becomes {-10, -10, 120, 60}.
static bool hitsBox(const Node* n, Vec2 world, float fx, float fy) {
    Vec2 local = n->convertToNodeSpace(world);
    Size s = n->getContentSize();
    float w = s.width * fx, h = s.height * fy;
    Rect box{(s.width - w) / 2, (s.height - h) / 2, w, h};
    return box.contains(local);
}

static bool hitsCascade(const Node* n, Vec2 world) {
    for (auto& c : n->getChildren()) {
        // A hidden child rules out its whole subtree. Children are tested at their plain size,
        // without their own factors.
        if (!c->isVisible()) continue;
        if (hitsBox(c.get(), world, 1, 1) || hitsCascade(c.get(), world)) return true;
    }
    return false;
}

bool Node::hitTest(Vec2 world) const {
    if (hitsBox(this, world, rectFactorX_, rectFactorY_)) return true;
    return isTouchCascade() && hitsCascade(this, world);
}

void Node::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    auto drawn = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading, children start again from full opacity, matching getDisplayedOpacity.
    uint8_t forChildren = cascadeOpacity_ ? drawn : 255;
    // Drawing runs no game code, so the child list cannot change during the walk.
    const auto& order = sortedChildren();
    // The index carries on from the first loop to the second. As the list is sorted, z values of
    // -1, 0 and 3 draw as -1, this node, 0, 3.
    size_t i = 0;
    for (; i < order.size() && order[i]->z_ < 0; ++i) order[i]->visit(r, world, forChildren);
    draw(r, world, drawn);
    for (; i < order.size(); ++i) order[i]->visit(r, world, forChildren);
}

}  // namespace eng
