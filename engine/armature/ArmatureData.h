#pragma once
// An armature as read from its JSON file (res/bone/<name>.json):
//
//   {"name": "fpb", "flipAxis": 0,
//    "bones": [{"name": "body", "parent": "", "x": 0, "y": 0, "rotation": 0, "scaleX": 1,
//               "scaleY": 1, "z": 0, "displays": ["fpb/body.png"], "display": 0}, ...],
//    "clips": {"walk": {"frames": 24, "loop": true,
//                       "bones": {"body": [{"frame": 0, "x": 0, "rotation": 0, "opacity": 255,
//                                           "display": 0}, ...]}}}}
//
// Key frames hold absolute values for the bone; a value a key leaves out is the bone's own.
// "flipAxis" (default 0) is the x, in the armature's own units, about which a flipped armature
// mirrors its figure: a figure drawn beside its origin turns about its own middle.
// "display" -1 shows no picture. Clips run at 24 frames a second.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

constexpr double kArmatureFps = 24.0;

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into ArmatureData::bones, -1 for a root bone
    BonePose pose;
    int z = 0;
    std::vector<std::string> displays;
    int display = 0;
};

struct KeyFrame {
    float frame = 0;
    std::optional<float> x, y, rotation, scaleX, scaleY, opacity;
    std::optional<int> display;
};

struct ClipData {
    std::string name;
    int frames = 1;  // at least one frame, so a loop always takes time
    bool loop = false;
    std::map<int, std::vector<KeyFrame>> tracks;  // bone index -> keys by frame
};

struct ArmatureData {
    std::string name;
    float flipAxis = 0;  // flipping mirrors the figure about this x
    std::vector<BoneData> bones;  // parents before their children
    std::map<std::string, ClipData> clips;

    [[nodiscard]] int boneIndex(const std::string& name) const;
};

// Reads an armature file. Problems in the file are logged (one line each) and skipped; a file
// that cannot be read or parsed gives nullopt after one log line.
std::optional<ArmatureData> loadArmatureFile(const std::string& path);
// The same from JSON text; `source` names it in log lines.
std::optional<ArmatureData> parseArmature(const std::string& text, const std::string& source);

}  // namespace eng
