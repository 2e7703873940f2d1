#pragma once
// The picture made for a name that has no file: the manifest's colour in a simple shape, a
// darker outline, and the picture's short name, so a person can tell the pieces apart.
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Png.h"

namespace eng {

// "snowman/broom.png" -> "broom".
[[nodiscard]] std::string shortPictureName(const std::string& name);
// shape is "rect" or "ellipse" (anything else draws a rectangle). Outside the shape the
// picture is transparent.
[[nodiscard]] Image makePlaceholder(const std::string& name, int width, int height, Color4B color,
                                    const std::string& shape);

}  // namespace eng
