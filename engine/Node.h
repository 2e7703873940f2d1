#pragma once
// The scene tree. A parent owns its children; everything else holds weak handles and asks
// `alive()` before use. A node removed with cleanup is marked destroyed: its actions, timers
// and touch stop at once and no callback of it runs again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

class Renderer;
class Action;
class ActionHandle;
class Scene;
class ShaderProgram;

using ActionPtr = std::shared_ptr<const Action>;

struct Touch {
    int id = 0;
    Vec2 location;   // world (design) points, now
    Vec2 previous;   // at the previous event of this touch
    Vec2 start;      // where the finger went down
};

enum class TouchClaim { Refuse, Swallow, NoSwallow };
enum class TouchMove { Continue, Stop };

class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;
    using Weak = std::weak_ptr<Node>;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static Ptr create() { return std::make_shared<Node>(); }

    // ---- tree -------------------------------------------------------------------------
    void addChild(const Ptr& child, int z = 0);
    void addChild(const Ptr& child, int z, const std::string& name);
    // Removes from the parent. With cleanup the node and its subtree are destroyed (actions,
    // timers and touches stop; onCleanup runs); without, the node may be added elsewhere.
    // Safe to call twice and from inside the node's own callbacks.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    [[nodiscard]] Node* getParent() const { return parent_; }
    [[nodiscard]] const std::vector<Ptr>& getChildren() const { return children_; }
    // Children in draw order: z order, then order of arrival.
    [[nodiscard]] const std::vector<Ptr>& sortedChildren();
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    [[nodiscard]] Node* getChildByTag(int tag) const;
    // Depth-first search of the subtree (not including this node).
    [[nodiscard]] Node* findByName(const std::string& name) const;
    [[nodiscard]] Ptr ptr() { return shared_from_this(); }
    [[nodiscard]] Weak weak() { return weak_from_this(); }
    [[nodiscard]] Scene* getScene() const;

    // ---- state ------------------------------------------------------------------------
    [[nodiscard]] bool isRunning() const { return running_; }
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }
    [[nodiscard]] bool hasEnteredFinished() const { return enterFinished_; }

    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    // The class name that tests and logs use to find a node ("Okbtn", "Sprite", ...).
    const std::string& getClassName() const { return className_; }
    void setClassName(const std::string& n) { className_ = n; }

    // ---- placement --------------------------------------------------------------------
    Vec2 getPosition() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float deg) { rotation_ = deg; }
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);
    // A layer is placed by its lower-left corner and still scales and turns about its anchor.
    bool isIgnoreAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }

    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // 0 to 255. Children are not faded unless cascading opacity is on.
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool v) { cascadeOpacity_ = v; }
    Color3B getColor() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    bool isFlippedX() const { return flipX_; }
    virtual void setFlippedX(bool f) { flipX_ = f; }
    bool isFlippedY() const { return flipY_; }
    virtual void setFlippedY(bool f) { flipY_ = f; }

    // ---- transforms ---------------------------------------------------------------------
    [[nodiscard]] Affine nodeToParentTransform() const;
    [[nodiscard]] Affine nodeToWorldTransform() const;
    [[nodiscard]] Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 p) const { return nodeToWorldTransform().apply(p); }
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 p) const { return worldToNodeTransform().apply(p); }
    // The content box in the parent's space.
    [[nodiscard]] Rect getBoundingBox() const;
    // The content box in world space.
    [[nodiscard]] Rect getWorldBoundingBox() const;
    // Visible, and every ancestor visible.
    [[nodiscard]] bool isVisibleInTree() const;
    // Opacity as drawn: own opacity times cascading ancestors'.
    [[nodiscard]] uint8_t getDisplayedOpacity() const;

    // ---- lifecycle hooks (base first, as the engine calls them) -----------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Runs once when the node is destroyed (removal with cleanup, or its scene going away).
    virtual void onCleanup() {}

    // ---- actions and timers -----------------------------------------------------------
    ActionHandle runAction(const ActionPtr& action);
    void stopAllActions();
    void pauseActions();
    void resumeActions();
    [[nodiscard]] size_t numberOfRunningActions() const;
    // Runs fn once after `seconds` of simulated time; it is an action of this node, so
    // stopAllActions and removal cancel it.
    ActionHandle performWithDelay(std::function<void()> fn, float seconds);
    // A per-frame update of this node, run in the node-update phase of every step.
    void scheduleUpdate(std::function<void(float)> fn);
    void unscheduleUpdate();

    // ---- touch --------------------------------------------------------------------------
    // A bound node takes touches; its box is enlarged by the factors around its centre.
    void bindTouch(float rectFactorX = 1.0f, float rectFactorY = 1.0f);
    // Unbinding cancels a live touch of this node: it gets no further calls.
    void unbindTouch();
    [[nodiscard]] bool isTouchBound() const { return touchBound_; }
    float getRectFactorX() const { return rectFactorX_; }
    float getRectFactorY() const { return rectFactorY_; }
    // With cascade, a hit on any visible child's box counts as a hit on this node.
    void setTouchCascade(bool v) { touchCascade_ = v; }
    [[nodiscard]] virtual bool isTouchCascade() const { return touchCascade_; }
    // Whether the world point hits this node (box with factors, or a child with cascade).
    [[nodiscard]] virtual bool hitTest(Vec2 world) const;
    // Clipping nodes answer false for points their stencil hides; others always true.
    [[nodiscard]] virtual bool allowsTouchAt(Vec2 /*world*/) const { return true; }
    virtual TouchClaim onTouchBegan(const Touch&) { return TouchClaim::Refuse; }
    virtual TouchMove onTouchMoved(const Touch&) { return TouchMove::Continue; }
    virtual void onTouchEnded(const Touch&) {}
    virtual void onTouchCancelled(const Touch&) {}

    // ---- drawing ------------------------------------------------------------------------
    // Walks the subtree: children with z < 0, this node's own draw, then the rest.
    virtual void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity);
    // Draws this node alone, with its world transform and the opacity to draw at.
    virtual void draw(Renderer&, const Affine& /*world*/, uint8_t /*opacity*/) {}
    // A program this node draws with instead of the default (null: the default).
    void setShaderProgram(std::shared_ptr<ShaderProgram> p) { shader_ = std::move(p); }
    [[nodiscard]] const std::shared_ptr<ShaderProgram>& getShaderProgram() const { return shader_; }

    // Destroys this subtree without removing it from the tree: used by the director for a
    // scene that goes away. Idempotent.
    void cleanupTree();

protected:
    // The subtree leaves / enters the running tree.
    void enterTree(bool transitionFinished);
    void exitTree();

private:
    friend class Director;
    void detachChild(size_t index, bool cleanup);

    std::string name_;
    std::string className_ = "Node";
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int z_ = 0;
    uint64_t arrival_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool flipX_ = false, flipY_ = false;
    std::shared_ptr<ShaderProgram> shader_;

    Node* parent_ = nullptr;
    std::vector<Ptr> children_;
    std::vector<Ptr> sorted_;
    bool sortDirty_ = true;

    bool running_ = false;
    bool enterFinished_ = false;
    bool destroyed_ = false;

    bool touchBound_ = false;
    bool touchCascade_ = false;
    float rectFactorX_ = 1, rectFactorY_ = 1;
    uint64_t updateId_ = 0;
};

// The null-or-destroyed test: true when the handle still names a live node.
template <class T>
[[nodiscard]] bool alive(const std::weak_ptr<T>& w) {
    auto p = w.lock();
    return p && !p->isDestroyed();
}
template <class T>
[[nodiscard]] bool alive(const std::shared_ptr<T>& p) {
    return p && !p->isDestroyed();
}
[[nodiscard]] inline bool alive(const Node* p) { return p && !p->isDestroyed(); }
// The node behind a weak handle, or null once it is gone or destroyed. The pointer stays
// good for the rest of the step: the engine keeps removed nodes until the step ends.
template <class T>
[[nodiscard]] T* live(const std::weak_ptr<T>& w) {
    auto p = w.lock();
    return p && !p->isDestroyed() ? p.get() : nullptr;
}
// The same for a handle kept as a plain node handle whose node is known to be a T (an
// owner layer kept without its type, so that headers need not include each other).
template <class T>
[[nodiscard]] T* liveAs(const std::weak_ptr<Node>& w) {
    return static_cast<T*>(live(w));
}

}  // namespace eng
