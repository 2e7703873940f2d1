#pragma once
// A picture known by name. Its size is fixed when it is first loaded (from the PNG, or from
// the manifest for a placeholder), so game logic never depends on a GL context; a renderer
// uploads the pixels on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

// What a renderer keeps of an uploaded picture or program; it goes with its owner.
struct GpuResource {
    virtual ~GpuResource() = default;
};

struct Texture {
    std::string name;       // as asked for ("snowman/broom.png", "/abs/photo.png")
    std::string path;       // file read, empty for a placeholder
    int width = 0, height = 0;
    bool placeholder = false;
    // Pixels, straight alpha, top row first. Kept after upload: another context may upload
    // them again, and hit tests may read alpha.
    std::vector<uint8_t> rgba;
    mutable unsigned glId = 0;                  // GL name of the latest upload, 0 before
    mutable std::shared_ptr<GpuResource> gpu;   // the renderer's upload
    [[nodiscard]] Size size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Straight RGBA of a pixel, (0, 0) the top-left; transparent outside the picture.
    [[nodiscard]] Color4B pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height ||
            rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
            return {0, 0, 0, 0};
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
