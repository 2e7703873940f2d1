// Reading the drawn frame back: pixels as straight-alpha RGBA rows from the top, and a frame
// written to a PNG file.
#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/gfx/Png.h"
#include "engine/render/GlRenderer.h"

namespace eng {

// Reads the whole of the frame on top of the stack, which is the pushed target while one is in
// use.
Image GlRenderer::readPixels() {
    const Frame& f = frames_.back();
    return readPixels(0, 0, f.width, f.height);
}

// The rectangle counts y from the top and is cut to the frame; if nothing is left, the image is
// empty. The flush brings batched quads into the pixels first.
Image GlRenderer::readPixels(int x, int y, int width, int height) {
    flush();
    const Frame& f = frames_.back();
    int x0 = std::clamp(x, 0, f.width), y0 = std::clamp(y, 0, f.height);
    int x1 = std::clamp(x + width, 0, f.width), y1 = std::clamp(y + height, 0, f.height);
    Image img;
    if (x1 <= x0 || y1 <= y0) return img;
    img.width = x1 - x0;
    img.height = y1 - y0;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    // Rows of four-byte pixels have no padding at this alignment. In a frame 100 high, top rows 10
    // to 30 start at GL row 70.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL rows run bottom-up.
    glReadPixels(x0, f.height - y1, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int top = 0, bottom = img.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = &img.rgba[top * row];
        uint8_t* b = &img.rgba[bottom * row];
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // Undoes the premultiplied alpha, rounding to nearest: 100 at alpha 128 becomes 199. The cap
    // handles colours above their alpha, which some blends leave.
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int k = 0; k < 3; ++k)
            img.rgba[i + k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (img.rgba[i + k] * 255u + a / 2) / a));
    }
    return img;
}

bool GlRenderer::saveFrame(const std::string& path) {
    Image img = readPixels();
    if (img.empty()) {
        logLine("renderer: nothing to save to " + path);
        return false;
    }
    return writePng(path, img);
}

}  // namespace eng
