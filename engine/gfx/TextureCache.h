#pragma once
// Loads pictures by name: a PNG under the search paths (or an absolute path) when it exists,
// otherwise a placeholder drawn from res/manifest.json. A name found nowhere is one log line
// and a small placeholder, never a crash.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Texture.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& get();
    // Searches the source tree's res/ and reads its manifest.json, when there is one.
    TextureCache();

    // "#name" and "name" are the same picture (sprite-frame look-up).
    TexturePtr load(const std::string& name);
    [[nodiscard]] bool has(const std::string& name) const;
    // Drops a cached picture so the next load reads the file again.
    void remove(const std::string& name);
    void clear();

    // Folders searched in order for relative names (default: the source tree's res/).
    void setSearchPaths(std::vector<std::string> paths);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // Full path of a relative or absolute name, or empty when no file exists.
    [[nodiscard]] std::string resolve(const std::string& name) const;

    // Placeholder sizes and colours by picture name, from a manifest file.
    bool loadManifest(const std::string& file);
    // A res/ folder's manifest.json, then every manifest.d/*.json in name order (one file per
    // activity, so activities add pictures without touching each other's lists).
    void loadManifests(const std::string& resDir);
    struct Entry {
        Size size{64, 64};
        Color4B color{200, 200, 200, 255};
        std::string shape = "rect";  // rect, ellipse, frame
        std::optional<Rect> hole = std::nullopt;  // a frame's window: "hole": [x, y, w, h] from the lower left
    };
    void setEntry(const std::string& name, Entry e) { manifest_[name] = std::move(e); }
    [[nodiscard]] const Entry* entry(const std::string& name) const;
    // Every picture name the manifests give, sorted.
    [[nodiscard]] std::vector<std::string> manifestNames() const;

private:
    static void undecodable(Texture& tex, const Entry* e);
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, TexturePtr> cache_;
    std::unordered_map<std::string, Entry> manifest_;
};

}  // namespace eng
