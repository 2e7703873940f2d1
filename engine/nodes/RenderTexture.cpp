/*
 * Lets nodes be drawn into an off-screen frame buffer and shows the result as a node. The buffer
 * is made on first use by ready and tied to the renderer running then; a different renderer gets a
 * new, empty one. The drawing calls share depth_: at 0 they open and close the target themselves,
 * otherwise they draw into the pair already open. Displaying the picture never creates the buffer,
 * so a texture not yet drawn into shows nothing.
 */
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderTarget.h"

namespace eng {

// The frame buffer belongs to the renderer it was made for: it is deleted in that renderer's
// context, and only forgotten once that renderer is gone.
struct RenderTexture::Gpu {
    std::unique_ptr<RenderTarget> target;
    std::weak_ptr<void> renderer;
    ~Gpu() {
        if (!GlRenderer::activate(renderer)) {
            target->abandon();
            return;
        }
        // Reset explicitly while the owning context is active; left to the member's destructor, it
        // would run after the line below has switched to the running renderer.
        target.reset();
        if (GlRenderer* r = GlRenderer::current()) r->makeCurrent();
    }
};

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logLine("render texture: unusable size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    return std::make_shared<RenderTexture>(width, height);
}

// The constructor can be reached without create, so negative sizes are held at 0 here as well.
RenderTexture::RenderTexture(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    setClassName("RenderTexture");
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({static_cast<float>(width_), static_cast<float>(height_)});
}

RenderTexture::~RenderTexture() = default;

GlRenderer* RenderTexture::ready() {
    GlRenderer* r = GlRenderer::current();
    if (!r) {
        // warned_ is shared with the frame buffer failure below, so a texture logs one of the two
        // at most once.
        if (!warned_) logLine("render texture: no GL renderer, drawing skipped");
        warned_ = true;
        return nullptr;
    }
    if (gpu_ && gpu_->renderer.lock() == r->lifetime().lock()) return r;
    gpu_.reset();  // made for a renderer that is gone or not the running one: its pixels go too
    r->makeCurrent();
    auto target = RenderTarget::create(width_, height_);
    if (!target) {
        if (!warned_) logLine("render texture: no frame buffer, drawing skipped");
        warned_ = true;
        return nullptr;
    }
    // Made only once a target exists, because the destructor of Gpu uses target without checking
    // it.
    gpu_ = std::make_unique<Gpu>();
    gpu_->target = std::move(target);
    gpu_->renderer = r->lifetime();
    // A new buffer starts out transparent. The target is pushed directly, so depth_ does not count
    // this pair.
    r->pushTarget(*gpu_->target, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
    r->clear({0, 0, 0, 0});
    r->popTarget();
    return r;
}

void RenderTexture::begin() {
    GlRenderer* r = ready();
    if (!r) return;
    r->pushTarget(*gpu_->target, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
    // Counted only after a successful push, so an end that follows a failed begin finds 0 and pops
    // nothing.
    ++depth_;
}

void RenderTexture::end() {
    if (depth_ == 0) return;
    --depth_;
    if (GlRenderer* r = GlRenderer::current()) r->popTarget();
}

void RenderTexture::clear(Color4B color) {
    bool own = depth_ == 0;
    if (own) begin();
    // Still 0 means begin failed and there is no target to clear.
    if (depth_ == 0) return;
    GlRenderer::current()->clear(color);
    if (own) end();
}

void RenderTexture::drawNode(Node& node, BlendFunc blend) {
    if (&node == this) {
        logLine("render texture: cannot draw itself into itself");
        return;
    }
    bool own = depth_ == 0;
    if (own) begin();
    if (depth_ == 0) return;
    GlRenderer* r = GlRenderer::current();
    // Applies to the whole subtree. With kErase, a brush pixel of alpha 0.25 leaves 0.75 of what
    // was there, and one of alpha 1 leaves nothing.
    r->setBlendOverride(blend);
    // The identity transform and full opacity stand in for the parent's, so neither the place nor
    // the opacity of the node's ancestors counts.
    node.visit(*r, Affine{}, 255);
    r->setBlendOverride(std::nullopt);
    if (own) end();
}

Image RenderTexture::readPixels() {
    bool own = depth_ == 0;
    if (own) begin();
    if (depth_ == 0) return {};
    // Read before end, while this texture is still the current target.
    Image img = GlRenderer::current()->readPixels();
    if (own) end();
    return img;
}

void RenderTexture::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    auto* gl = dynamic_cast<GlRenderer*>(&r);
    // The colour texture belongs to one renderer's context, so any other renderer draws nothing.
    if (!gpu_ || !gl || gpu_->renderer.lock() != gl->lifetime().lock()) return;
    Color3B c = getColor();
    gl->drawGlTexture(gpu_->target->colorTexture(), {nullptr, world, getContentSize(), {c.r, c.g, c.b, opacity},
                                                     isFlippedX(), isFlippedY(), getShaderProgram().get()});
}

}  // namespace eng
