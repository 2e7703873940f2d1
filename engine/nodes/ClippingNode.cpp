/*
 * Shows its children only where a stencil node leaves marks, or only where it leaves none when
 * inverted. visit() draws the stencil first and the children after it, between the renderer's clip
 * calls. Touch tests replay the same stencil drawing into a probe renderer that checks one point
 * on the CPU. The stencil has no parent, so this node passes the enter, exit and cleanup calls on
 * to it.
 */
#include "engine/nodes/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Alpha (0 to 1) of a picture at picture coordinates (u, v), (0, 0) the top-left; 1 when its
// pixels are not in memory, so the quad counts as a whole.
float pictureAlpha(const Texture* t, float u, float v) {
    if (!t) return 1;
    if (t->width <= 0 || t->height <= 0 ||
        t->rgba.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
        return 1;
    // u = 1 on a 64-pixel picture gives column 64, which the clamp brings back to 63.
    int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(t->width))), 0, t->width - 1);
    int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(t->height))), 0, t->height - 1);
    return t->pixel(x, y).a / 255.0f;
}

// Replays what the stencil draws against one point: does a fragment there mark the stencil?
class StencilProbe : public Renderer {
public:
    StencilProbe(Vec2 point, float threshold) : point_(point), threshold_(threshold) {}
    [[nodiscard]] bool hit() const { return hit_; }

    void fillRect(const Affine& world, Size size, Color4B color) override {
        quad(world, size, color.a, nullptr, false, false);
    }
    void drawSprite(const SpriteQuad& q) override {
        if (q.texture) quad(q.world, q.size, q.color.a, q.texture, q.flipX, q.flipY);
    }
    void drawTriangleStrip(const Texture* texture, const std::vector<StripVertex>& v, BlendFunc) override {
        // Each vertex from the third on closes a triangle with the two before it, so 5 vertices
        // make 3. Writing i + 2 < size keeps short strips from wrapping around below zero.
        for (size_t i = 0; i + 2 < v.size() && !hit_; ++i) triangle(texture, v[i], v[i + 1], v[i + 2]);
    }

private:
    void mark(float alpha) {
        // A threshold of 1 or more turns the alpha test off, so even clear pixels mark. Below that
        // the alpha must be strictly greater: 0.5 does not pass a threshold of 0.5.
        if (threshold_ >= 1 || alpha > threshold_) hit_ = true;
    }
    void quad(const Affine& world, Size size, uint8_t opacity, const Texture* t, bool flipX, bool flipY) {
        if (hit_ || size.width <= 0 || size.height <= 0) return;
        // A node scaled to zero covers no area and its transform has no inverse.
        if (world.a * world.d - world.b * world.c == 0) return;
        Vec2 local = world.inverse().apply(point_);
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return;
        float fx = local.x / size.width, fy = local.y / size.height;
        // Local y runs upwards but v runs down from the top: a quarter of the way up, fy = 0.25
        // reads v = 0.75 unless flipped.
        float u = flipX ? 1 - fx : fx, v = flipY ? fy : 1 - fy;
        mark(pictureAlpha(t, u, v) * opacity / 255.0f);
    }
    void triangle(const Texture* t, const StripVertex& a, const StripVertex& b, const StripVertex& c) {
        Vec2 ab = b.position - a.position, ac = c.position - a.position, ap = point_ - a.position;
        float det = ab.cross(ac);
        if (det == 0) return;
        // Weights of the three corners at the point; a negative one means it lies outside. For
        // corners (0,0), (4,0), (0,4) and point (1,1), det is 16, wb and wc are 0.25 and wa is
        // 0.5. Dividing by the signed det makes either winding work, which strips need as theirs
        // alternates.
        float wb = ap.cross(ac) / det, wc = ab.cross(ap) / det, wa = 1 - wb - wc;
        if (wa < 0 || wb < 0 || wc < 0) return;
        Vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
        float opacity = (a.color.a * wa + b.color.a * wb + c.color.a * wc) / 255.0f;
        mark(pictureAlpha(t, uv.x, uv.y) * opacity);
    }

    Vec2 point_;
    float threshold_;
    bool hit_ = false;
};

}  // namespace

ClippingNode::ClippingNode() { setClassName("ClippingNode"); }

std::shared_ptr<ClippingNode> ClippingNode::create(Node::Ptr stencil) {
    auto n = std::make_shared<ClippingNode>();
    n->setStencil(std::move(stencil));
    return n;
}

void ClippingNode::setStencil(Node::Ptr stencil) {
    if (stencil == stencil_) return;
    // A refused stencil leaves the present one in place.
    if (stencil && (stencil->getParent() || stencil.get() == this)) {
        logLine("clipping node: a stencil must not have a parent");
        return;
    }
    // The old stencil must leave before it is replaced, as this node forwards no more calls to it
    // afterwards.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = std::move(stencil);
    // Brings a stencil set late up to the stage this node has already reached.
    if (stencil_ && isRunning() && !stencil_->isDestroyed()) {
        stencil_->onEnter();
        if (hasEnteredFinished()) stencil_->onEnterTransitionDidFinish();
    }
}

bool ClippingNode::stencilUsable() const { return stencil_ && !stencil_->isDestroyed() && stencil_->isVisible(); }

bool ClippingNode::stencilCovers(Vec2 world) const {
    if (!stencilUsable()) return false;
    StencilProbe probe(world, alphaThreshold_);
    // The same opacity as drawing gives the stencil.
    stencil_->visit(probe, nodeToWorldTransform(), isCascadeOpacityEnabled() ? getDisplayedOpacity() : 255);
    return probe.hit();
}

// With no usable stencil nothing is covered, so a plain clip refuses each touch and an inverted
// one allows it, matching visit().
bool ClippingNode::allowsTouchAt(Vec2 world) const { return stencilCovers(world) != inverted_; }

void ClippingNode::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    if (!stencilUsable()) {
        // Nothing marked: an inverted clip hides nothing, a plain one everything.
        if (inverted_) Node::visit(r, parentWorld, parentOpacity);
        return;
    }
    // When the renderer starts no clip, the children are drawn whole and endClip() is not called.
    if (!r.beginClipStencil(alphaThreshold_, inverted_)) {
        Node::visit(r, parentWorld, parentOpacity);
        return;
    }
    // Places the stencil in this node's own space. Node::visit() below gets the parent's transform
    // instead, the same arguments as this call.
    Affine world = parentWorld * nodeToParentTransform();
    uint8_t drawn = static_cast<uint8_t>(getOpacity() * parentOpacity / 255);
    stencil_->visit(r, world, isCascadeOpacityEnabled() ? drawn : 255);
    r.beginClipContent();
    Node::visit(r, parentWorld, parentOpacity);
    r.endClip();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The running check keeps a stencil from being entered twice.
    if (stencil_ && !stencil_->isRunning() && !stencil_->isDestroyed()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_ && !stencil_->hasEnteredFinished() && !stencil_->isDestroyed()) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    Node::onExitTransitionDidStart();
    if (stencil_ && stencil_->isRunning()) stencil_->onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    Node::onExit();
    // Only a running stencil is told to exit, so each onExit() answers an onEnter().
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::onCleanup() {
    Node::onCleanup();
    if (stencil_) stencil_->cleanupTree();
}

}  // namespace eng
