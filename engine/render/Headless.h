#pragma once
// A headless context with a renderer drawing into its offscreen frame buffer: what tests, the
// headless front end and photos without a window use.
//
//   auto gl = eng::Headless::create(1024, 768);   // null when there is no GL (logged)
//   gl->renderer->renderFrame();                   // clear, Director::get().render, flush
//   gl->renderer->saveFrame("build/frames/0001.png");
#include <memory>

#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"

namespace eng {

struct Headless {
    std::unique_ptr<GlContext> context;    // declared first: it outlives the renderer
    std::unique_ptr<GlRenderer> renderer;

    // Null, with a log line, when no GL ES 2.0 context can be made.
    static std::unique_ptr<Headless> create(int width = 1024, int height = 768);
};

}  // namespace eng
