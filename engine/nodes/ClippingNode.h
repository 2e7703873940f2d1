#pragma once
// Shows its children only where its stencil is drawn, or, inverted, only where it is not.
//
//   auto clip = eng::ClippingNode::create(eng::Sprite::create("home/far/winter.png"));
//   clip->setAlphaThreshold(0);        // the stencil's transparent pixels do not count
//   clip->addChild(landscape);
//
// The stencil is a sprite or any node tree (a container of sprites, colour rectangles). It is
// not a child: it is placed in the clipping node's space as a child would be, drawn only into
// the stencil buffer, and runs its actions while the clipping node runs. A stencil that is
// missing, hidden or destroyed marks nothing: a plain clip then shows nothing, an inverted one
// everything. Clips nest as deep as the target's stencil bits allow (8 levels).
//
// Alpha threshold: stencil fragments whose alpha (picture alpha times opacity) is at or below
// it do not mark; 1 or more (the default) lets every drawn fragment mark, transparent or not.
//
// Touch: a point takes touches below this node only where the stencil marks it (where it does
// not, inverted). A stencil sprite whose pixels are in memory (every loaded picture and
// placeholder) is tested by the alpha of its pixel under the point against the threshold;
// any other stencil node counts by its box, at its opacity. Hidden stencil nodes count nothing.
#include <memory>

#include "engine/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    ClippingNode();
    static std::shared_ptr<ClippingNode> create(Node::Ptr stencil = nullptr);

    // A node that already has a parent cannot be a stencil (one log line; nothing changes).
    void setStencil(Node::Ptr stencil);
    [[nodiscard]] const Node::Ptr& getStencil() const { return stencil_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    [[nodiscard]] float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool v) { inverted_ = v; }
    [[nodiscard]] bool isInverted() const { return inverted_; }

    // Whether the stencil marks the world point (ignoring `inverted`).
    [[nodiscard]] bool stencilCovers(Vec2 world) const;
    [[nodiscard]] bool allowsTouchAt(Vec2 world) const override;

    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void onCleanup() override;

private:
    [[nodiscard]] bool stencilUsable() const;
    Node::Ptr stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace eng
