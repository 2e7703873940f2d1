/*
 * Turns text into a sprite by wrapping it into lines, drawing them into an RGBA buffer and moving
 * that buffer into a new texture. Measuring and drawing use the same scale, so the picture is just
 * as wide as its widest line.
 */
#include "host/TextPicture.h"

#include <algorithm>
#include <sstream>

#include "engine/gfx/BitmapFont.h"
#include "engine/gfx/Texture.h"

namespace host {

std::vector<std::string> wrapText(const std::string& text, int width, int scale) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // The empty check lets a word wider than the limit start a line without pushing a blank
        // one before it.
        if (!line.empty() && eng::textWidth(longer, scale) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::shared_ptr<dv::Sprite> textPicture(const std::string& text, int width, int scale, eng::Color4B ink) {
    const std::vector<std::string> lines = wrapText(text, width, scale);
    const int lineHeight = (eng::kGlyphHeight + 3) * scale;
    int w = 1;
    for (const auto& l : lines) w = std::max(w, eng::textWidth(l, scale));
    eng::Image img;
    img.width = w;
    // The gap of 3 * scale goes between lines only, so the last one's is taken off: two lines at
    // scale 2 give 4 * kGlyphHeight + 6. Text without words would come out negative and becomes a
    // clear 1 x 1 picture.
    img.height = std::max(1, static_cast<int>(lines.size()) * lineHeight - 3 * scale);
    img.rgba.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i)
        eng::drawText(img, (w - eng::textWidth(lines[i], scale)) / 2, static_cast<int>(i) * lineHeight, lines[i], scale, ink);
    auto tex = std::make_shared<eng::Texture>();
    tex->name = "#text:" + text;
    tex->width = img.width;
    tex->height = img.height;
    tex->rgba = std::move(img.rgba);
    auto sprite = std::make_shared<dv::Sprite>();
    sprite->setTexture(tex);
    return sprite;
}

}  // namespace host
