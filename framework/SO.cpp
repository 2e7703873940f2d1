#include "framework/SO.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"

namespace dv::SO {

namespace {

// Null while no context can be made; another try is made at the next photo.
eng::Headless* photoContext() {
    // Never destroyed: it lives until the process ends, and tearing a context down among the
    // other statics at exit gains nothing.
    static eng::Headless* kept = nullptr;
    if (!kept) {
        auto made = eng::Headless::create(1, 1);
        if (!made) return nullptr;
        made->renderer->unlist();
        kept = made.release();
    }
    return kept;
}

}  // namespace

bool shot(const ShotParams& p) {
    float scale = p.scaleMode == SCALE_MODE_PERCENTAGE ? p.scalePercentage / 100.0f : 1.0f;
    long w = std::lround(p.rect.size.width * scale), h = std::lround(p.rect.size.height * scale);
    if (p.path.empty() || !(scale > 0) || w <= 0 || h <= 0) {
        eng::logLine("SO.shot: nothing to photograph for \"" + p.path + "\"");
        return false;
    }
    // Draw with the running renderer; without one (tests of game logic) with the photos' own
    // context, made on the first such photo and kept: making a context costs far more than
    // the photo.
    eng::GlRenderer* r = eng::GlRenderer::current();
    if (!r) {
        eng::Headless* own = photoContext();
        if (!own) {
            eng::logLine("SO.shot: no GL to draw \"" + p.path + "\"");
            return false;
        }
        r = own->renderer.get();
    }
    r->makeCurrent();
    auto target = eng::RenderTarget::create(static_cast<int>(w), static_cast<int>(h));
    if (!target) {
        eng::logLine("SO.shot: no frame buffer for \"" + p.path + "\"");
        return false;
    }
    r->pushTarget(*target, p.rect);
    r->clear(p.renderBackground ? p.backgroundColor : eng::Color4B{0, 0, 0, 0});
    for (const auto& n : p.nodes) {
        if (!n || n->isDestroyed()) continue;
        eng::Node* parent = n->getParent();
        eng::Affine world = parent ? parent->nodeToWorldTransform() : eng::Affine{};
        uint8_t opacity = parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
        n->visit(*r, world, opacity);
    }
    eng::Image img = r->readPixels();
    r->popTarget();
    return eng::writePng(p.path, img);
}

}  // namespace dv::SO
