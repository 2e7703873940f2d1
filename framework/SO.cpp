#include "framework/SO.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/gfx/Png.h"
#include "engine/render/Headless.h"

namespace dv::SO {

bool shot(const ShotParams& p) {
    float scale = p.scaleMode == SCALE_MODE_PERCENTAGE ? p.scalePercentage / 100.0f : 1.0f;
    long w = std::lround(p.rect.size.width * scale), h = std::lround(p.rect.size.height * scale);
    if (p.path.empty() || !(scale > 0) || w <= 0 || h <= 0) {
        eng::logLine("SO.shot: nothing to photograph for \"" + p.path + "\"");
        return false;
    }
    // Draw with the running renderer; without one (tests of game logic) make a context for
    // this photo alone.
    eng::GlRenderer* r = eng::GlRenderer::current();
    std::unique_ptr<eng::Headless> own;
    if (!r) {
        own = eng::Headless::create(1, 1);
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
