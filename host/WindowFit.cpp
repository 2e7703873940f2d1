#include "host/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace host {

PixelRect letterbox(int windowWidth, int windowHeight, eng::Size visible) {
    PixelRect whole{0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    if (windowWidth <= 0 || windowHeight <= 0 || !(visible.width > 0) || !(visible.height > 0) ||
        !std::isfinite(visible.width) || !std::isfinite(visible.height))
        return whole;
    const double scale = std::min(windowWidth / static_cast<double>(visible.width),
                                  windowHeight / static_cast<double>(visible.height));
    // Rounded to whole pixels; a window within half a pixel of the shape gets no bar.
    int w = std::clamp(static_cast<int>(std::lround(visible.width * scale)), 1, windowWidth);
    int h = std::clamp(static_cast<int>(std::lround(visible.height * scale)), 1, windowHeight);
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

eng::Vec2 windowToDesign(float x, float y, float windowWidth, float windowHeight, eng::Size visible) {
    if (!(windowWidth > 0) || !(windowHeight > 0)) return {x, y};
    // The window's size in whole pixels, as the drawing sees it.
    PixelRect r = letterbox(static_cast<int>(std::lround(windowWidth)), static_cast<int>(std::lround(windowHeight)), visible);
    if (r.width <= 0 || r.height <= 0) return {x, y};
    return {(x - r.x) / r.width * visible.width, (1 - (y - r.y) / r.height) * visible.height};
}

}  // namespace host
