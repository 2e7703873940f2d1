/*
 * Turns picture names into shared textures. load() answers from the cache first, then looks for a
 * PNG through the search paths, and otherwise draws a placeholder from the manifest entry.
 * Manifests should be read before the first load() of a name, since a cached texture is not
 * rebuilt when its entry changes. Cache and manifest are separate maps, so clearing one leaves the
 * other alone.
 */
#include "engine/gfx/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/gfx/Fragments.h"
#include "engine/gfx/Placeholder.h"
#include "engine/gfx/Png.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool sameEntry(const TextureCache::Entry& a, const TextureCache::Entry& b) {
    return a.size.width == b.size.width && a.size.height == b.size.height && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a && a.shape == b.shape;
}
std::string strip(const std::string& name) { return !name.empty() && name[0] == '#' ? name.substr(1) : name; }

// Width and height from a PNG's header chunk, without decoding it.
bool pngSize(const std::string& path, int& w, int& h) {
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (4 bytes
    // each), so the width sits at byte 16 and the height at byte 20, high byte first: 00 00 01 2C
    // is 300.
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
    if (b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    // A size with its top bit set comes out negative as an int, and is refused here along with
    // zero.
    return w > 0 && h > 0;
}
}  // namespace

TextureCache& TextureCache::get() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() {
#ifdef AW_SOURCE_DIR
    // The source tree's assets, so every named picture has its stable size from the start.
    std::string res = std::string(AW_SOURCE_DIR) + "/res";
    searchPaths_ = {res};
    loadManifests(res);
#endif
}

// Affects later resolve() calls only: cached textures stay, and no manifest is read from the new
// folders.
void TextureCache::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

std::string TextureCache::resolve(const std::string& name) const {
    std::error_code ec;
    if (!name.empty() && name[0] == '/') return fs::is_regular_file(name, ec) ? name : std::string();
    // The first folder that holds the file wins, so order decides between equal names. An empty
    // name matches only the folder itself, which is no regular file, and so gives an empty result.
    for (const auto& dir : searchPaths_) {
        fs::path p = fs::path(dir) / name;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// The pointer goes into the map: adding names does not move the entry, but a later manifest that
// gives the same name changes it in place.
const TextureCache::Entry* TextureCache::entry(const std::string& name) const {
    auto it = manifest_.find(strip(name));
    return it == manifest_.end() ? nullptr : &it->second;
}

std::vector<std::string> TextureCache::manifestNames() const {
    std::vector<std::string> names;
    names.reserve(manifest_.size());
    for (const auto& [name, e] : manifest_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// False means the file as a whole was unusable. A single bad entry is logged and skipped while the
// rest still count. An entry replaces an earlier one entirely: if it gives only a colour, its size
// goes back to 64 x 64.
bool TextureCache::loadManifest(const std::string& file) {
    JsonRead read = readJsonFile(file);
    if (!read.ok()) {
        logLine(read.problem == JsonProblem::Syntax || read.problem == JsonProblem::TooDeep
                    ? "manifest: malformed " + file + " (" + read.error + ")"
                    : "manifest: cannot read " + file + ": it " + read.error);
        return false;
    }
    nlohmann::json& j = read.value;
    if (!j.is_object() || !j.contains("pictures")) {
        logLine("manifest: malformed " + file);
        return false;
    }
    if (!j["pictures"].is_object()) {
        logLine("manifest: \"pictures\" is not an object in " + file);
        return false;
    }
    // Clamps before narrowing, so 300 becomes 255 and not 44. A value that is not a number throws,
    // and the entry is dropped below.
    auto channel = [](const nlohmann::json& v) { return static_cast<uint8_t>(std::clamp(v.get<int>(), 0, 255)); };
    for (auto& [name, v] : j["pictures"].items()) {
        try {
            Entry e;
            if (v.contains("size") && v["size"].size() == 2) e.size = {v["size"][0].get<float>(), v["size"][1].get<float>()};
            if (v.contains("color") && v["color"].size() >= 3) {
                auto& c = v["color"];
                e.color = {channel(c[0]), channel(c[1]), channel(c[2]), c.size() > 3 ? channel(c[3]) : uint8_t{255}};
            }
            if (v.contains("shape")) e.shape = v["shape"].get<std::string>();
            if (v.contains("hole") && v["hole"].size() == 4)
                e.hole = Rect{v["hole"][0].get<float>(), v["hole"][1].get<float>(), v["hole"][2].get<float>(),
                              v["hole"][3].get<float>()};
            // Guards the later casts to int, and the negated form would refuse NaN too. Zero
            // passes: makePlaceholder() then returns no pixels.
            if (!(e.size.width >= 0 && e.size.height >= 0 && e.size.width <= 16384 && e.size.height <= 16384))
                throw std::out_of_range("size");
            // Stored only after every field was read, so an entry that throws leaves the earlier
            // one for that name untouched.
            manifest_[name] = e;
        } catch (const std::exception&) {
            logLine("manifest: bad entry " + name + " in " + file);
        }
    }
    return true;
}

void TextureCache::loadManifests(const std::string& resDir) {
    // A folder where the main manifest should be is said once; the additions still count.
    std::error_code ec;
    // A picture that two of these files give different values is logged: the later file counts,
    // and so silently changes what the other activity shows (an opaque cover over its items).
    std::unordered_map<std::string, std::string> from;  // which file of this load gave each name
    auto read = [&](const std::string& file) {
        // The copy shows what this file changed. If manifest.json gives a cover alpha 120 and a
        // fragment gives it 255, the values differ from the copy and `from` already names
        // manifest.json, so the clash is logged. Changes to entries from before this load are not
        // logged, as `from` starts empty.
        const auto before = manifest_;
        loadManifest(file);
        for (const auto& [name, e] : manifest_) {
            const auto old = before.find(name);
            if (old != before.end() && sameEntry(old->second, e)) continue;
            auto [it, first] = from.try_emplace(name, file);
            if (!first && old != before.end())
                logLine("manifest: " + file + " gives " + name + " other values than " + it->second);
            it->second = file;
        }
    };
    // jsonFragments() lists regular files only and would pass over such a folder without a word.
    if (const auto main = fs::path(resDir) / "manifest.json"; fs::is_directory(main, ec)) read(main.string());
    for (const auto& file : jsonFragments(resDir, "manifest")) read(file);
}

// A file that does not decode shows a placeholder of its manifest size, or of the default
// size: never of its header's size, which a broken or hostile file may set to anything.
void TextureCache::undecodable(Texture& tex, const Entry* e) {
    const Entry fallback;
    const Entry& use = e ? *e : fallback;
    // makePlaceholder() refuses sides above maxPictureSide(), which would leave a texture with a
    // size but no pixels.
    tex.width = std::min(static_cast<int>(use.size.width), maxPictureSide());
    tex.height = std::min(static_cast<int>(use.size.height), maxPictureSide());
    tex.rgba = makePlaceholder(tex.name, tex.width, tex.height, use.color, use.shape, use.hole).rgba;
}

TexturePtr TextureCache::load(const std::string& rawName) {
    std::string name = strip(rawName);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto tex = std::make_shared<Texture>();
    tex->name = name;
    std::string path = resolve(name);
    const Entry* e = entry(name);
    if (!path.empty() && pngSize(path, tex->width, tex->height)) {
        tex->path = path;
        Image img;
        // The file is opened twice, once for the header and once to decode; comparing sizes
        // catches a file replaced in between.
        if (readPng(path, img) && img.width == tex->width && img.height == tex->height) {
            tex->rgba = std::move(img.rgba);
        } else {
            undecodable(*tex, e);
        }
    } else {
        // Also reached when a file exists but has no readable PNG header; the path then stays
        // empty. Only a name without a manifest entry is logged.
        tex->placeholder = true;
        if (!e) logLine("picture not found: " + name);
        Entry fallback;
        const Entry& use = e ? *e : fallback;
        tex->width = static_cast<int>(use.size.width);
        tex->height = static_cast<int>(use.size.height);
        tex->rgba = makePlaceholder(name, tex->width, tex->height, use.color, use.shape, use.hole).rgba;
    }
    // Placeholders are cached as well, so a missing picture is logged once, and a PNG added later
    // is seen only after remove() or clear().
    cache_[name] = tex;
    return tex;
}

bool TextureCache::has(const std::string& name) const { return cache_.count(strip(name)) != 0; }
// Holders of the old texture keep it alive through their shared pointer; the next load() makes a
// separate one.
void TextureCache::remove(const std::string& name) { cache_.erase(strip(name)); }
void TextureCache::clear() { cache_.clear(); }

}  // namespace eng
