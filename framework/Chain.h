#pragma once
// The chainable node helpers. Setters return the node so calls chain; the same name without
// a value reads:
//
//   auto star = D::img("common/star.png");
//   star->to(layer, 5).p(100, 200).scale(0.5f).opacity(128);
//   float x = star->px();
//
// Every dv class base has them; an engine node gets them through `dv::chain(node)` or by
// deriving as `dv::Wrap<eng::SomeNode>`.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace dv {

template <class Self>
class Chain {
public:
    Self& p(float x, float y) { return set([&](eng::Node& n) { n.setPosition(x, y); }); }
    Self& p(eng::Vec2 v) { return p(v.x, v.y); }
    [[nodiscard]] eng::Vec2 p() const { return n() ? n()->getPosition() : eng::Vec2{}; }
    Self& px(float x) { return set([&](eng::Node& n) { n.setPosition(x, n.getPosition().y); }); }
    [[nodiscard]] float px() const { return p().x; }
    Self& py(float y) { return set([&](eng::Node& n) { n.setPosition(n.getPosition().x, y); }); }
    [[nodiscard]] float py() const { return p().y; }

    Self& anchor(float x, float y) { return set([&](eng::Node& n) { n.setAnchorPoint({x, y}); }); }
    Self& anchor(eng::Vec2 a) { return anchor(a.x, a.y); }
    [[nodiscard]] eng::Vec2 anchor() const { return n() ? n()->getAnchorPoint() : eng::Vec2{}; }

    Self& scale(float s) { return set([&](eng::Node& n) { n.setScale(s); }); }
    Self& scale(float sx, float sy) { return set([&](eng::Node& n) { n.setScale(sx, sy); }); }
    [[nodiscard]] float scale() const { return n() ? n()->getScale() : 1.0f; }

    // Degrees, clockwise.
    Self& rotate(float deg) { return set([&](eng::Node& n) { n.setRotation(deg); }); }
    [[nodiscard]] float rotate() const { return n() ? n()->getRotation() : 0.0f; }

    // 0 to 255, clamped.
    Self& opacity(float o) {
        return set([&](eng::Node& n) { n.setOpacity(static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 255.0f)))); });
    }
    [[nodiscard]] int opacity() const { return n() ? n()->getOpacity() : 0; }

    Self& z(int order) { return set([&](eng::Node& n) { n.setLocalZOrder(order); }); }
    [[nodiscard]] int z() const { return n() ? n()->getLocalZOrder() : 0; }

    Self& show() { return set([](eng::Node& n) { n.setVisible(true); }); }
    Self& hide() { return set([](eng::Node& n) { n.setVisible(false); }); }
    // Removes the node from its parent and destroys it (actions, timers and touch stop).
    void remove() {
        if (eng::Node* node = n()) node->removeFromParent(true);
    }
    // Stops every action of the node.
    Self& stop() { return set([](eng::Node& n) { n.stopAllActions(); }); }

    // Content width and height.
    [[nodiscard]] float cw() const { return n() ? n()->getContentSize().width : 0.0f; }
    [[nodiscard]] float ch() const { return n() ? n()->getContentSize().height : 0.0f; }
    // Where the node's anchor lies in world (design) points.
    [[nodiscard]] eng::Vec2 worldpoint() const {
        const eng::Node* node = n();
        if (!node) return {};
        eng::Size s = node->getContentSize();
        eng::Vec2 a = node->getAnchorPoint();
        return node->convertToWorldSpace({a.x * s.width, a.y * s.height});
    }

    Self& flipX(bool flipped) { return set([&](eng::Node& n) { n.setFlippedX(flipped); }); }
    [[nodiscard]] bool flipX() const { return n() && n()->isFlippedX(); }

    // Changes the picture of a sprite; on any other node it is one log line.
    Self& display(const std::string& file) {
        return set([&](eng::Node& n) {
            if (auto* s = dynamic_cast<eng::Sprite*>(&n)) s->setTexture(file);
            else eng::logLine("display: not a picture node: " + file);
        });
    }

    // Adds the node to `parent`, taking it from its old parent first; the parent then owns it.
    // Without z the node keeps its z order.
    Self& to(eng::Node* parent) { return to(parent, n() ? n()->getLocalZOrder() : 0); }
    Self& to(eng::Node* parent, int order) {
        return set([&](eng::Node& node) {
            auto me = node.weak_from_this().lock();
            if (!parent || !me || parent == &node) {
                eng::logLine("to: no parent, or the node is not shared");
                return;
            }
            if (node.getParent() == parent) {
                node.setLocalZOrder(order);
                return;
            }
            if (node.getParent()) node.removeFromParent(false);
            parent->addChild(me, order);
        });
    }
    template <class T>
    Self& to(const std::shared_ptr<T>& parent) {
        return to(static_cast<eng::Node*>(parent.get()));
    }
    template <class T>
    Self& to(const std::shared_ptr<T>& parent, int order) {
        return to(static_cast<eng::Node*>(parent.get()), order);
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
    eng::Node* n() { return self().chainNode(); }
    const eng::Node* n() const { return const_cast<Chain*>(this)->n(); }
    template <class F>
    Self& set(F&& f) {
        if (eng::Node* node = n()) f(*node);
        return self();
    }
};

// The helpers on any engine node, for the length of one expression: dv::chain(node).p(1, 2).
class Ref : public Chain<Ref> {
public:
    explicit Ref(eng::Node* node) : node_(node) {}
    [[nodiscard]] eng::Node* chainNode() const { return node_; }

private:
    eng::Node* node_;
};

inline Ref chain(eng::Node* node) { return Ref(node); }
template <class T>
Ref chain(const std::shared_ptr<T>& node) {
    return Ref(node.get());
}

// An engine node type with the helpers of its own: dv::Wrap<eng::Sprite>::create().
template <class E>
class Wrap : public E, public Chain<Wrap<E>> {
public:
    using E::E;
    template <class... Args>
    static std::shared_ptr<Wrap> create(Args&&... args) {
        return std::make_shared<Wrap>(std::forward<Args>(args)...);
    }
    [[nodiscard]] eng::Node* chainNode() { return this; }
};

}  // namespace dv
