#pragma once
// The picture made for a name that has no file: the manifest's colour in a simple shape, a
// darker outline, and the picture's short name, so a person can tell the pieces apart.
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Png.h"

namespace eng {

// "snowman/broom.png" -> "broom".
[[nodiscard]] std::string shortPictureName(const std::string& name);
// Pictures larger than this (a quarter of the 960 x 640 design screen) carry no label: a
// background or a large panel would otherwise show its name across the scene. See-through
// pictures (alpha below 255: shadows, tints, glossy covers over item bars) carry none either:
// their label would be the one solid thing on them, over whatever they cover.
inline constexpr int kMaxLabelledArea = 960 * 640 / 4;
// The largest label scale (7-pixel glyphs at most 14 pixels high).
inline constexpr int kMaxLabelScale = 2;

// shape is "rect", "ellipse" or "frame" (anything else draws a rectangle). Outside the shape
// the picture is transparent. A frame is a rectangle with a transparent window `hole`, given in
// picture points from the lower-left corner (where a node's children sit), outlined inside too.
[[nodiscard]] Image makePlaceholder(const std::string& name, int width, int height, Color4B color,
                                    const std::string& shape, std::optional<Rect> hole = std::nullopt);

}  // namespace eng
