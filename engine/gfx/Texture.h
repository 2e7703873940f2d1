#pragma once
// A picture known by name. Its size is fixed when it is first loaded (from the PNG, or from
// the manifest for a placeholder), so game logic never depends on a GL context; the renderer
// uploads the pixels on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct Texture {
    std::string name;       // as asked for ("snowman/broom.png", "/abs/photo.png")
    std::string path;       // file read, empty for a placeholder
    int width = 0, height = 0;
    bool placeholder = false;
    std::vector<uint8_t> rgba;  // pixels, top row first; dropped once uploaded
    unsigned glId = 0;           // 0 until the renderer uploads it
    [[nodiscard]] Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
