#pragma once
// A node that shows a picture. Its anchor is its centre; its content size is the picture's.
#include <string>

#include "engine/Node.h"
#include "engine/gfx/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    Sprite();
    // A sprite of the named picture (see TextureCache::load).
    static std::shared_ptr<Sprite> create(const std::string& file);

    void setTexture(const std::string& file);
    void setTexture(TexturePtr tex);
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }
    [[nodiscard]] const std::string& getFile() const { return file_; }

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

private:
    TexturePtr texture_;
    std::string file_;
};

}  // namespace eng
