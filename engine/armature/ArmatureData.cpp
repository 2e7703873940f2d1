/*
 * Builds ArmatureData from JSON in stages. loadArmatureFile reads the text, withFragments folds
 * the additions beside the file into it, and parseArmature turns the result into bones and clips
 * through readBones, orderBones and readClips. That order matters, because clip tracks are keyed
 * by the bone indexes that orderBones hands out. One Reader serves the three parsing steps and
 * puts the source name into their log lines, so a bad bone or value is reported and dropped while
 * the rest still loads.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/gfx/Fragments.h"

namespace eng {

using nlohmann::json;

namespace {

class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    void problem(const std::string& what) const { logLine("armature " + source_ + ": " + what); }

    // A missing key, a null and a non-finite value give nullopt without a log line; a value of
    // another type is logged as well. Callers choose the default with value_or, or keep the
    // nullopt as key frames do, where a value left out must stay different from 0.
    std::optional<float> number(const json& obj, const char* key, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return std::nullopt;
        if (!it->is_number()) {
            problem(where + ": \"" + key + "\" is not a number");
            return std::nullopt;
        }
        double v = it->get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        // Clamping before the narrowing keeps a huge double within a float's range: 1e300 becomes
        // 1e9.
        return static_cast<float>(std::clamp(v, -1e9, 1e9));
    }

    std::string text(const json& obj, const char* key) const {
        auto it = obj.find(key);
        return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

private:
    std::string source_;
};

// The clamp comes first so that the rounded value fits an int. 2.6 becomes 3, -7 becomes -1 and
// 5e8 becomes 1000000.
int toIndex(float v) { return static_cast<int>(std::lround(std::clamp(v, -1.0f, 1e6f))); }

}  // namespace

// A linear search; readBones accepts a name once, so the first match is the only one in a parsed
// armature.
int ArmatureData::boneIndex(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// A bone as written, with its parent by name.
struct RawBone {
    BoneData bone;
    std::string parent;
};

// The bones as written: each named once; a parent that names no bone is dropped.
std::vector<RawBone> readBones(const json& root, const Reader& rd) {
    std::vector<RawBone> raw;
    std::unordered_map<std::string, size_t> byName;
    if (auto it = root.find("bones"); it != root.end() && it->is_array()) {
        for (const auto& b : *it) {
            if (!b.is_object()) {
                rd.problem("a bone is not an object");
                continue;
            }
            RawBone r;
            r.bone.name = rd.text(b, "name");
            // The first bone of a name wins, which keeps names usable as keys for parents here and
            // for clip tracks later.
            if (r.bone.name.empty() || byName.count(r.bone.name)) {
                rd.problem(r.bone.name.empty() ? "a bone has no name" : "bone \"" + r.bone.name + "\" given twice");
                continue;
            }
            std::string where = "bone \"" + r.bone.name + "\"";
            r.parent = rd.text(b, "parent");
            BonePose& p = r.bone.pose;
            p.x = rd.number(b, "x", where).value_or(0);
            p.y = rd.number(b, "y", where).value_or(0);
            p.rotation = rd.number(b, "rotation", where).value_or(0);
            p.scaleX = rd.number(b, "scaleX", where).value_or(1);
            p.scaleY = rd.number(b, "scaleY", where).value_or(1);
            p.opacity = std::clamp(rd.number(b, "opacity", where).value_or(255), 0.0f, 255.0f);
            r.bone.z = toIndex(rd.number(b, "z", where).value_or(0));
            if (auto d = b.find("displays"); d != b.end() && d->is_array()) {
                // An entry that is not a string still takes its slot, as an empty name, so the
                // entries after it keep their indexes: in ["a.png", null, "b.png"] the last one
                // stays at 2.
                for (const auto& name : *d) r.bone.displays.push_back(name.is_string() ? name.get<std::string>() : "");
            }
            r.bone.display = toIndex(rd.number(b, "display", where).value_or(0));
            // Has to come before the move below, which takes the name out of r.
            byName[r.bone.name] = raw.size();
            raw.push_back(std::move(r));
        }
    }
    // Parents are checked once the whole list is read, so a child may be written before its
    // parent. Clearing the parent makes the bone a root in orderBones.
    for (auto& r : raw) {
        if (!r.parent.empty() && !byName.count(r.parent)) {
            rd.problem("bone \"" + r.bone.name + "\" has an unknown parent \"" + r.parent + "\"");
            r.parent.clear();
        }
    }
    return raw;
}

// Puts the bones into `out` so that every parent comes before its children; a bone caught in
// a parent cycle becomes a root.
void orderBones(std::vector<RawBone>& raw, ArmatureData& out, const Reader& rd) {
    std::vector<bool> placed(raw.size(), false);
    std::unordered_map<std::string, int> newIndex;
    // The index is taken before the push, so it is the slot the bone lands in. Entering it in
    // newIndex lets children that still wait find their parent.
    auto place = [&](size_t i, int parent) {
        placed[i] = true;
        newIndex[raw[i].bone.name] = static_cast<int>(out.bones.size());
        raw[i].bone.parent = parent;
        out.bones.push_back(raw[i].bone);
    };
    // Passes repeat until one places nothing. With c under b, b under a, and a written last, the
    // first pass places a, the second b, the third c, giving the order a, b, c.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (placed[i]) continue;
            if (raw[i].parent.empty()) {
                place(i, -1);
                progress = true;
            } else if (auto it = newIndex.find(raw[i].parent); it != newIndex.end()) {
                place(i, it->second);
                progress = true;
            }
        }
        // Only one bone is freed at a time, because that may be enough for the rest: if a and b
        // name each other, a becomes a root and the next pass hangs b from it. When every bone is
        // placed the search finds none, progress stays false and the loop ends.
        if (!progress) {
            // What is left hangs in a parent cycle: the first such bone becomes a root.
            for (size_t i = 0; i < raw.size(); ++i) {
                if (placed[i]) continue;
                rd.problem("bone \"" + raw[i].bone.name + "\" is its own ancestor");
                place(i, -1);
                progress = true;
                break;
            }
        }
    }
}

// The clips, their key frames sorted by frame; keys of unknown bones are dropped.
void readClips(const json& root, ArmatureData& out, const Reader& rd) {
    if (auto it = root.find("clips"); it != root.end() && it->is_object()) {
        for (const auto& [clipName, c] : it->items()) {
            if (!c.is_object()) {
                rd.problem("clip \"" + clipName + "\" is not an object");
                continue;
            }
            std::string where = "clip \"" + clipName + "\"";
            ClipData clip;
            clip.name = clipName;
            clip.frames = std::max(1, toIndex(rd.number(c, "frames", where).value_or(1)));
            // Accepts true and false as well as numbers, where 0 means no loop; a value of another
            // type also means no loop.
            if (auto l = c.find("loop"); l != c.end()) clip.loop = l->is_boolean() ? l->get<bool>() : (l->is_number() && l->get<double>() != 0);
            if (auto bs = c.find("bones"); bs != c.end() && bs->is_object()) {
                for (const auto& [boneName, keys] : bs->items()) {
                    // Needs out.bones in its final order, since the index found here becomes the
                    // key of the track.
                    int bi = out.boneIndex(boneName);
                    if (bi < 0) {
                        rd.problem(where + " moves an unknown bone \"" + boneName + "\"");
                        continue;
                    }
                    if (!keys.is_array()) continue;
                    std::vector<KeyFrame> track;
                    std::string kw = where + " bone \"" + boneName + "\"";
                    for (const auto& k : keys) {
                        if (!k.is_object()) continue;
                        KeyFrame f;
                        f.frame = std::max(0.0f, rd.number(k, "frame", kw).value_or(0));
                        // From here on a value the key leaves out stays nullopt, so it can be told
                        // from a written 0.
                        f.x = rd.number(k, "x", kw);
                        f.y = rd.number(k, "y", kw);
                        f.rotation = rd.number(k, "rotation", kw);
                        f.scaleX = rd.number(k, "scaleX", kw);
                        f.scaleY = rd.number(k, "scaleY", kw);
                        if (auto o = rd.number(k, "opacity", kw)) f.opacity = std::clamp(*o, 0.0f, 255.0f);
                        if (auto d = rd.number(k, "display", kw)) f.display = toIndex(*d);
                        track.push_back(f);
                    }
                    // The sort is stable, so keys on the same frame keep their order in the file:
                    // frames 12, 0, 12 become 0, then the first 12, then the second.
                    std::stable_sort(track.begin(), track.end(),
                                     [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
                    // A bone without usable keys gets no entry, so a track in the map holds at
                    // least one key.
                    if (!track.empty()) clip.tracks[bi] = std::move(track);
                }
            }
            out.clips[clipName] = std::move(clip);
        }
    }
}

}  // namespace

std::optional<ArmatureData> parseArmature(const std::string& textIn, const std::string& source) {
    Reader rd(source);
    JsonRead read = parseJson(textIn);
    json& root = read.value;
    if (!read.ok() || !root.is_object()) {
        // Text that parses to something other than an object gets the same message as a syntax
        // error; other failures use the reader's own error text.
        rd.problem(read.ok() || read.problem == JsonProblem::Syntax ? "not a JSON object" : read.error);
        return std::nullopt;
    }
    ArmatureData out;
    out.name = rd.text(root, "name");
    out.flipAxis = rd.number(root, "flipAxis", "the armature").value_or(0);
    std::vector<RawBone> raw = readBones(root, rd);
    orderBones(raw, out, rd);
    readClips(root, out, rd);
    return out;
}

namespace {
// Bones and clips that an activity adds to a shared armature live beside it, in
// "<name>.d/*.json" ({"bones": [...], "clips": {...}}), so activities never edit one file.
std::string withFragments(const std::string& path, std::string text) {
    namespace fs = std::filesystem;
    fs::path p(path);
    auto parts = jsonFragments(p.parent_path().string(), p.stem().string());
    // Merging goes ahead only if the list starts with this very file and has additions behind it.
    // Otherwise the text goes back untouched and is parsed just once, by parseArmature.
    if (parts.size() <= 1 || parts.front() != p.string()) return text;
    JsonRead baseRead = parseJson(text);
    if (!baseRead.ok() || !baseRead.value.is_object()) return text;  // parseArmature reports it
    json& base = baseRead.value;
    // Starts at 1 because entry 0 is the base file, whose text is already parsed.
    for (size_t i = 1; i < parts.size(); ++i) {
        JsonRead addRead = readJsonFile(parts[i]);
        json& add = addRead.value;
        if (!addRead.ok() || !add.is_object()) {
            logLine("armature: malformed addition " + parts[i] + (addRead.ok() ? "" : " (" + addRead.error + ")") +
                    "; skipped");
            continue;
        }
        if (add.contains("bones") && add["bones"].is_array() && base["bones"].is_array()) {
            // Added bones go behind those of the base, so if a name occurs twice readBones keeps
            // the base's bone.
            for (auto& b : add["bones"]) base["bones"].push_back(b);
        }
        if (add.contains("clips") && add["clips"].is_object()) {
            if (!base.contains("clips") || !base["clips"].is_object()) base["clips"] = json::object();
            // Clips work the other way round: an addition replaces a clip of the same name, and
            // the last file wins.
            for (auto& [name, c] : add["clips"].items()) base["clips"][name] = c;
        }
    }
    return base.dump();
}
}  // namespace

std::optional<ArmatureData> loadArmatureFile(const std::string& path) {
    std::error_code ec;
    // Checked separately because on some platforms a folder opens as a stream without an error and
    // only reading it fails. With the error code the check does not throw; if it fails, the open
    // below decides.
    if (std::filesystem::is_directory(path, ec)) {
        logLine("armature file not readable: " + path + " is a folder, not a file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logLine("armature file not readable: " + path);
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseArmature(withFragments(path, ss.str()), path);
}

}  // namespace eng
