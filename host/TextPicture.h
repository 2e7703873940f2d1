#pragma once
// Words drawn as a picture with the built-in pixel font: lines broken between words to fit a
// width, each line centred, on a clear ground. What the front end uses for its own titles.
//
//   auto title = host::textPicture("Rice harvest", 240, 3, {40, 40, 60, 255});
//   title->to(button, 1).p(130, 110);
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/Node.h"

namespace host {

// The text's words in lines no wider than `width` pixels at `scale` (a word wider than that
// stands alone on its line).
[[nodiscard]] std::vector<std::string> wrapText(const std::string& text, int width, int scale);

// A sprite of the text, `scale` font pixels a pixel; one point a pixel.
[[nodiscard]] std::shared_ptr<dv::Sprite> textPicture(const std::string& text, int width, int scale, eng::Color4B ink);

}  // namespace host
