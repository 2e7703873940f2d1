/*
 * Makes the context, then the renderer inside it, then ties the two together and aims the renderer
 * at the context's target; null if either cannot be made.
 */
#include "engine/render/Headless.h"

namespace eng {

std::unique_ptr<Headless> Headless::create(int width, int height) {
    auto h = std::make_unique<Headless>();
    h->context = GlContext::createHeadless(width, height);
    if (!h->context) return nullptr;
    h->renderer = GlRenderer::create();
    if (!h->renderer) return nullptr;
    GlContext* ctx = h->context.get();  // outlives the renderer: declared first
    h->renderer->setMakeCurrent([ctx] { return ctx->makeCurrent(); });
    h->renderer->setTarget(h->context->target());
    return h;
}

}  // namespace eng
