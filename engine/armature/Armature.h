#pragma once
// A skeletal figure read from an armature file (see ArmatureData.h): a tree of bones, each
// showing one picture of its display list, moved by clips of key frames at 24 frames a second.
//
//   auto pobo = Armature::create("bone/sj_fpb", "fpb");
//   pobo->setMovementHandler([](int type, const std::string& clip) { ... });
//   pobo->play("fpb_hx", 0, 1);                 // repeating
//   pobo->getBone("fpb_mao").hide();
//
// The node's position is the armature's origin; its content box is the box of the pictures in
// the bones' own pose. Clips advance in the armatures phase of each step while the node is in
// the running tree. Movement events: kComplete (1) when a clip that plays once has reached its
// end by itself, kLoopComplete (2) each time one loop of a repeating clip ends. A clip that
// another `play` interrupts sends nothing. Handlers run through `guarded("armature event")`.
//
// Flipping mirrors the bones about the file's flip axis (the origin unless it names another x);
// other children of the node are not mirrored.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"

namespace eng {

template <class T>
class PhaseMembers;

class Armature : public Node {
public:
    static constexpr int kComplete = 1;
    static constexpr int kLoopComplete = 2;
    using MovementHandler = std::function<void(int type, const std::string& clip)>;

    Armature();
    // `file` is "bone/<name>" (".json" is added when it has no extension) or a path, found
    // through the picture search paths. A missing or unreadable file gives an empty armature
    // and one log line.
    explicit Armature(const std::string& file, const std::string& armatureName = {});
    static std::shared_ptr<Armature> create(const std::string& file, const std::string& armatureName = {});

    // Replaces the figure with the one in `file`; false (and an empty figure) when it fails.
    bool load(const std::string& file, const std::string& armatureName = {});
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    [[nodiscard]] const std::string& getArmatureName() const { return data_.name; }

    // Plays `clip` from its first frame. `blend` (the time to blend from the old pose) is
    // accepted and not used: the new clip's pose shows at once. `loop`: 0 plays once, a
    // positive value repeats, a negative value takes the clip's own flag. An unknown clip is
    // one log line and leaves what plays playing.
    void play(const std::string& clip, float blend = 0, int loop = -1);
    // The clip last started (it stays named after a single run has ended).
    [[nodiscard]] const std::string& currentClip() const { return current_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool hasClip(const std::string& clip) const { return data_.clips.count(clip) != 0; }
    // Length of one run of the clip in seconds; 0 for an unknown clip.
    [[nodiscard]] float clipSeconds(const std::string& clip) const;

    void setMovementHandler(MovementHandler handler) { handler_ = std::move(handler); }

    // One process-wide watcher told of every clip an armature starts (tests record timelines
    // with it); an empty function removes it.
    using StartWatcher = std::function<void(const Armature& armature, const std::string& clip)>;
    static void setStartWatcher(StartWatcher watcher);

    // The bone of that name; an empty handle and one log line when the armature has none.
    [[nodiscard]] Bone getBone(const std::string& name);
    // Whether the armature has the bone, without a log line.
    [[nodiscard]] bool hasBone(const std::string& name) const { return data_.boneIndex(name) >= 0; }

    void setFlippedX(bool f) override;
    void onEnter() override;
    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) override;

private:
    friend class Bone;
    friend class PhaseMembers<Armature>;

    struct BoneState {
        Node::Ptr joint;                 // carries the bone's transform; child bones hang from it
        std::shared_ptr<Sprite> picture;  // the display
        BonePose pose;                   // from the clip (or the bone's own)
        Vec2 offset;                     // the bone's own setters
        float scaleX = 1, scaleY = 1;
        uint8_t opacity = 255;
        bool shown = true;
        int display = 0;                 // index in the display list, -1 for none
        std::string outsideFile;         // set by change() to a picture outside the list
        std::string shownFile;           // what the picture sprite holds now
        int key = -1;                    // key frame the playhead is in, per current clip
    };

    void advance(float dt);
    void clear();
    void build();
    void startClip(const ClipData& clip, bool loop);
    // Poses every bone for the playhead and applies the display keys it has reached.
    void applyFrame();
    void placeJoint(size_t i);
    void refreshPicture(size_t i);
    void updateOrigin();
    void fire(int type);
    void logProblem(const std::string& what) const;

    ArmatureData data_;
    std::string source_;
    bool loaded_ = false;
    uint64_t figure_ = 0;  // counts loads, so bone handles of an old figure go empty
    std::vector<BoneState> bones_;
    std::vector<size_t> drawOrder_;
    Rect setupBox_;      // the pictures' box in the bones' own pose, origin at (0, 0)
    Vec2 origin_;        // where the armature origin lies in the content box

    const ClipData* clip_ = nullptr;
    std::string current_;
    bool loop_ = false;
    bool playing_ = false;
    double frame_ = 0;
    bool advancing_ = false;
    uint64_t startedAtFrame_ = 0;  // director frame of a play made outside the phase
    bool skipStep_ = false;
    MovementHandler handler_;
    std::weak_ptr<void> phaseToken_;
    std::vector<Affine> worlds_;  // scratch for drawing
    std::vector<char> drawn_;
};

}  // namespace eng
