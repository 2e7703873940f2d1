#pragma once
// A tiny built-in 5 x 7 pixel font for printable ASCII, used to label placeholder pictures.
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Png.h"

namespace eng {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7;

// Seven row masks (bit 4 is the leftmost column); characters outside ASCII show as '?'.
[[nodiscard]] const uint8_t* glyphRows(char c);
// Width in pixels of a line of text at an integer scale (one blank column between letters).
[[nodiscard]] int textWidth(const std::string& text, int scale);
// Draws a line of text with its top-left corner at (x, y), top row first; clipped to the image.
void drawText(Image& image, int x, int y, const std::string& text, int scale, Color4B color);

}  // namespace eng
