/*
 * Reads a particle plist into a plain configuration. The file is found through the texture cache's
 * search paths, its top-level dictionary is indexed by key, and each setting is looked up with a
 * fallback, so a missing or malformed number does not fail the load. Counts, lifespan and start
 * size are limited as they are copied. The picture is only named here, not loaded.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/gfx/TextureCache.h"

namespace eng {

namespace {

constexpr int kMaxParticlesCap = 10000;  // a bad file must not ask for unbounded memory

// Indexes a plist dictionary, in which each key element is followed by its value element. A
// repeated key keeps its last value. The stored nodes are handles into the parsed document, which
// must outlive this object.
class Dict {
public:
    explicit Dict(const pugi::xml_node& dict) {
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            pugi::xml_node v = k.next_sibling();
            if (v) values_[k.text().get()] = v;
        }
    }
    [[nodiscard]] float number(const char* key, float fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        // Plist booleans are empty elements whose value is the tag name, so they are told apart
        // before any text is parsed.
        std::string tag = it->second.name();
        if (tag == "true") return 1;
        if (tag == "false") return 0;
        const char* s = it->second.text().get();
        char* end = nullptr;
        double v = std::strtod(s, &end);
        // Text with no leading number, infinity and NaN give the fallback, while "12abc" reads as
        // 12 because trailing text is not checked.
        if (end == s || !std::isfinite(v)) return fallback;
        // The limit also keeps the later casts to int within range: 1e12 becomes 1e9, which a
        // 32-bit int holds.
        return static_cast<float>(std::clamp(v, -1e9, 1e9));
    }
    [[nodiscard]] std::string text(const char* key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : std::string(it->second.text().get());
    }

private:
    std::unordered_map<std::string, pugi::xml_node> values_;
};

// Each channel falls back on its own, so a file that gives only the red key keeps the other three
// defaults.
Color4F colour(const Dict& d, const char* prefix, Color4F fallback) {
    std::string p = prefix;
    return {d.number((p + "Red").c_str(), fallback.r), d.number((p + "Green").c_str(), fallback.g),
            d.number((p + "Blue").c_str(), fallback.b), d.number((p + "Alpha").c_str(), fallback.a)};
}

}  // namespace

std::optional<ParticleConfig> loadParticleConfig(const std::string& file) {
    auto& cache = TextureCache::get();
    std::string path = cache.resolve(file);
    if (path.empty()) {
        logLine("particle file not found: " + file);
        return std::nullopt;
    }
    pugi::xml_document doc;
    pugi::xml_node dict;
    if (doc.load_file(path.c_str())) dict = doc.child("plist").child("dict");
    // Catches both a failed parse and a document without plist and dict elements, since dict stays
    // null in either case.
    if (!dict) {
        logLine("particle file not readable: " + file);
        return std::nullopt;
    }
    Dict d(dict);
    ParticleConfig c;
    c.duration = d.number("duration", -1);
    float maxParticles = d.number("maxParticles", 0);
    if (maxParticles > kMaxParticlesCap) logLine("particle " + file + ": maxParticles held at " + std::to_string(kMaxParticlesCap));
    // 25000 becomes 10000, a negative count becomes 0, and a fraction is cut off, so 12.7 gives
    // 12.
    c.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0f, static_cast<float>(kMaxParticlesCap)));
    // Held at 0 or more; a lifespan of 0 makes emissionRate return 0.
    c.life = std::max(0.0f, d.number("particleLifespan", 0));
    c.lifeVariance = d.number("particleLifespanVariance", 0);
    c.speed = d.number("speed", 0);
    c.speedVariance = d.number("speedVariance", 0);
    c.angle = d.number("angle", 0);
    c.angleVariance = d.number("angleVariance", 0);
    c.gravity = {d.number("gravityx", 0), d.number("gravityy", 0)};
    c.sourceVariance = {d.number("sourcePositionVariancex", 0), d.number("sourcePositionVariancey", 0)};
    c.startColor = colour(d, "startColor", {1, 1, 1, 1});
    c.startColorVariance = colour(d, "startColorVariance", {0, 0, 0, 0});
    c.endColor = colour(d, "finishColor", {1, 1, 1, 0});
    c.endColorVariance = colour(d, "finishColorVariance", {0, 0, 0, 0});
    c.startSize = std::max(0.0f, d.number("startParticleSize", 0));
    c.startSizeVariance = d.number("startParticleSizeVariance", 0);
    // Not held at 0 like the start size, because -1 has a meaning of its own and must survive.
    c.endSize = d.number("finishParticleSize", -1);
    c.endSizeVariance = d.number("finishParticleSizeVariance", 0);
    // Values other than 1 and 2 count as Free.
    int type = static_cast<int>(d.number("positionType", 0));
    c.positionType = type == 1 ? ParticlePositionType::Relative
                   : type == 2 ? ParticlePositionType::Grouped
                               : ParticlePositionType::Free;
    // The load carries on after this line, and the gravity settings read above are returned as
    // usual.
    if (static_cast<int>(d.number("emitterType", 0)) != 0)
        logLine("particle " + file + ": only the gravity emitter is simulated");

    // The picture lies next to the plist as a rule; a bare name is the fallback.
    std::string tex = d.text("textureFileName");
    if (!tex.empty()) {
        // For "fx/snow.plist" naming "snow.png" this tries "fx/snow.png", built from the name as
        // given and not from the resolved path. It is used if the search paths find it or the
        // cache has an entry for it; otherwise "snow.png" is kept, even if that is not found
        // either.
        std::string beside = (std::filesystem::path(file).parent_path() / tex).generic_string();
        c.texture = (!cache.resolve(beside).empty() || cache.entry(beside)) ? beside : tex;
    }
    return c;
}

}  // namespace eng
