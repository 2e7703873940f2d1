#include "engine/gfx/Placeholder.h"

#include <algorithm>

#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Png.h"

namespace eng {

std::string shortPictureName(const std::string& name) {
    std::string s = name;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (auto slash = s.find_last_of("/\\"); slash != std::string::npos) s.erase(0, slash + 1);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.erase(s.size() - 4);
    return s;
}

namespace {
uint8_t scaled(uint8_t v, float k) { return static_cast<uint8_t>(std::clamp(v * k, 0.0f, 255.0f)); }
}  // namespace

Image makePlaceholder(const std::string& name, int width, int height, Color4B color, const std::string& shape,
                      std::optional<Rect> hole) {
    Image img;
    // Sizes come from files and manifests: refuse what no picture of ours can be.
    if (width <= 0 || height <= 0 || width > maxPictureSide() || height > maxPictureSide()) return img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(width) * height * 4, 0);

    const Color4B outline{scaled(color.r, 0.55f), scaled(color.g, 0.55f), scaled(color.b, 0.55f), color.a};
    const int border = std::clamp(std::min(width, height) / 32, 1, 4);
    const bool ellipse = shape == "ellipse";
    // The frame's window in pixel rows from the top.
    const bool framed = shape == "frame" && hole && hole->size.width > 0 && hole->size.height > 0;
    const float hx0 = framed ? hole->origin.x : 0, hx1 = framed ? hole->origin.x + hole->size.width : 0;
    const float hy0 = framed ? height - (hole->origin.y + hole->size.height) : 0;
    const float hy1 = framed ? height - hole->origin.y : 0;
    // Ellipse tests in a space where the picture is the unit disc, sampled at pixel centres.
    const float rx = width / 2.0f, ry = height / 2.0f;
    const float irx = std::max(rx - border, 0.0f), iry = std::max(ry - border, 0.0f);

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool inside = true, edge;
            if (ellipse) {
                float dx = x + 0.5f - rx, dy = y + 0.5f - ry;
                inside = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0f;
                edge = irx <= 0 || iry <= 0 || (dx * dx) / (irx * irx) + (dy * dy) / (iry * iry) > 1.0f;
            } else {
                edge = x < border || y < border || x >= width - border || y >= height - border;
            }
            if (framed) {
                float cx = x + 0.5f, cy = y + 0.5f;
                if (cx >= hx0 && cx < hx1 && cy >= hy0 && cy < hy1) continue;
                if (cx >= hx0 - border && cx < hx1 + border && cy >= hy0 - border && cy < hy1 + border) edge = true;
            }
            if (!inside) continue;
            const Color4B& c = edge ? outline : color;
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }

    // The label: small (at most kMaxLabelScale), dark on light colours, white on dark; none on
    // large pictures, where it would lie across what stands in front of them, nor on see-through
    // ones, where it would stand out over what lies under them.
    std::string label = shortPictureName(name);
    if (label.empty() || static_cast<long>(width) * height > kMaxLabelledArea || color.a < 255) return img;
    // Nor in a frame's window, where it would float over what the frame shows through it.
    if (framed && width / 2.0f >= hx0 && width / 2.0f < hx1 && height / 2.0f >= hy0 && height / 2.0f < hy1) return img;
    int room = width - 2 * border - 4;
    int scale = 1;
    while (scale < kMaxLabelScale && textWidth(label, scale + 1) <= room && kGlyphHeight * (scale + 1) <= height / 3) ++scale;
    int luminance = (299 * color.r + 587 * color.g + 114 * color.b) / 1000;
    Color4B ink = luminance < 110 ? Color4B{255, 255, 255, 255}
                                  : Color4B{scaled(color.r, 0.3f), scaled(color.g, 0.3f), scaled(color.b, 0.3f), 255};
    int tx = (width - textWidth(label, scale)) / 2;
    int ty = (height - kGlyphHeight * scale) / 2;
    drawText(img, tx, ty, label, scale, ink);
    return img;
}

}  // namespace eng
