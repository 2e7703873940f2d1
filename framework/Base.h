#pragma once
// What every dv class base adds to its engine node: the game's hooks, touch in design points
// and a scene that is known from the constructor on.
//
//   onRender                  once, when the node first enters the running tree
//   onEnterTransitionFinish   the node's scene is fully shown (or the node was added to it)
//   onExitTransitionStart     the node starts to leave (its scene goes, or it is removed)
//   onDestructor              the node is destroyed (removal with cleanup, or its scene going)
//
// The constructor is the place for fields; children are built in onRender. An exception that
// escapes a hook goes to the global error handler and the game goes on.
#include <memory>
#include <utility>

#include "engine/Errors.h"
#include "framework/Chain.h"
#include "framework/Touch.h"

namespace dv {

class Scene;

namespace detail {
// The scene a node made now belongs to: the scene being built or entered, else the shown one.
std::weak_ptr<eng::Node> sceneForNewNode();
// The node's scene: its root when that is a dv scene, else the scene it was made for.
Scene* sceneOf(const eng::Node& node, const std::weak_ptr<eng::Node>& birth);
}  // namespace detail

template <class Engine, class Self>
class Base : public Engine, public Chain<Self> {
public:
    template <class... Args>
    explicit Base(Args&&... args) : Engine(std::forward<Args>(args)...), birthScene_(detail::sceneForNewNode()) {}

    virtual void onRender() {}
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onDestructor() {}

    // Touch in design points. Only bound nodes are asked (see bindTouch).
    virtual TouchBegan onTouchBegan(float /*x*/, float /*y*/) { return false; }
    virtual TouchMoved onTouchMoved(float /*x*/, float /*y*/) { return {}; }
    virtual void onTouchEnded(float /*x*/, float /*y*/) {}
    // True: a touch on any visible child's box counts as a touch on this node.
    [[nodiscard]] virtual bool isTouchCascadeDetected() const { return Engine::isTouchCascade(); }
    void setTouchCascadeDetected(bool v) { Engine::setTouchCascade(v); }

    // The node takes touches from now on; its box is enlarged by the factors.
    void bindTouch(TouchRect r = {}) { Engine::bindTouch(r.rectFactorX, r.rectFactorY); }

    // The scene of this node; valid in the constructor already. Null only outside any scene.
    [[nodiscard]] Scene* getScene() const { return detail::sceneOf(*this, birthScene_); }
    [[nodiscard]] bool isRendered() const { return rendered_; }

    [[nodiscard]] eng::Node* chainNode() { return this; }

    // ---- engine side --------------------------------------------------------------------
    void onEnter() override {
        Engine::onEnter();
        if (!rendered_ && !this->isDestroyed()) {
            rendered_ = true;
            eng::guarded("onRender", [this] { onRender(); });
        }
    }
    void onEnterTransitionDidFinish() override {
        Engine::onEnterTransitionDidFinish();
        eng::guarded("onEnterTransitionFinish", [this] { onEnterTransitionFinish(); });
    }
    void onExitTransitionDidStart() override {
        Engine::onExitTransitionDidStart();
        eng::guarded("onExitTransitionStart", [this] { onExitTransitionStart(); });
    }
    void onCleanup() override {
        Engine::onCleanup();
        onDestructor();
    }
    eng::TouchClaim onTouchBegan(const eng::Touch& t) override {
        return onTouchBegan(t.location.x, t.location.y).claim();
    }
    eng::TouchMove onTouchMoved(const eng::Touch& t) override { return onTouchMoved(t.location.x, t.location.y); }
    void onTouchEnded(const eng::Touch& t) override { onTouchEnded(t.location.x, t.location.y); }
    // A cancelled touch ends where it was, so a dragged node is never left half-way.
    void onTouchCancelled(const eng::Touch& t) override { onTouchEnded(t.location.x, t.location.y); }
    [[nodiscard]] bool isTouchCascade() const override { return isTouchCascadeDetected(); }

private:
    std::weak_ptr<eng::Node> birthScene_;
    bool rendered_ = false;
};

}  // namespace dv
