/*
 * Loads a skeletal figure, plays its clips and draws it. load() clears the old figure and builds a
 * tree of joint nodes with one picture sprite each; play() starts a clip, advance() moves the
 * playhead and reports clip ends, and applyFrame() turns the playhead into poses. A joint's
 * transform combines the clip's pose, the values set through Bone handles, the mirroring and the
 * origin, and placeJoint() is where they meet. Drawing follows the bones' z order and not the
 * tree. Bone handles refer to a bone by index and figure number, so they go empty once another
 * load starts.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "engine/Director.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/PhaseMembers.h"
#include "engine/gfx/TextureCache.h"

namespace eng {

namespace {

// The node that carries one bone's transform.
class Joint : public Node {
public:
    // A type of its own lets visit() tell bone joints from other children of the armature.
    Joint() { setClassName("Bone"); }
};

// A value the key leaves out comes from the bone's own pose, not from the key before.
float pick(const std::optional<float>& v, float base) { return v ? *v : base; }

// Index of the last key at or before `frame`, or 0 when the first key lies ahead.
size_t keyAt(const std::vector<KeyFrame>& track, double frame) {
    size_t k = 0;
    for (size_t i = 0; i < track.size(); ++i) {
        // Stopping at the first later key relies on the track being sorted by frame. The small
        // tolerance lets a playhead that rounding left just short of a key count as on it. With
        // keys at 0, 10 and 20, frame 12 gives index 1.
        if (track[i].frame <= frame + 1e-9) k = i;
        else break;
    }
    return k;
}

// The track must hold at least one key.
BonePose sample(const std::vector<KeyFrame>& track, double frame, const BonePose& base) {
    size_t k = keyAt(track, frame);
    const KeyFrame& a = track[k];
    auto at = [&](const KeyFrame& f) {
        return BonePose{pick(f.x, base.x),           pick(f.y, base.y),           pick(f.rotation, base.rotation),
                        pick(f.scaleX, base.scaleX), pick(f.scaleY, base.scaleY), pick(f.opacity, base.opacity)};
    };
    BonePose pa = at(a);
    // The pose holds still after the last key and before the first one. Past this line the next
    // key lies strictly after the current one, so the division below is never by zero.
    if (k + 1 >= track.size() || frame <= a.frame) return pa;
    const KeyFrame& b = track[k + 1];
    BonePose pb = at(b);
    // Keys at frames 10 and 20 with the playhead at 15 give u = 0.5, so an x going from 0 to 40 is
    // 20.
    auto u = static_cast<float>((frame - a.frame) / (b.frame - a.frame));
    auto lerp = [u](float p, float q) { return p + (q - p) * u; };
    return {lerp(pa.x, pb.x),           lerp(pa.y, pb.y),           lerp(pa.rotation, pb.rotation),
            lerp(pa.scaleX, pb.scaleX), lerp(pa.scaleY, pb.scaleY), lerp(pa.opacity, pb.opacity)};
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

Armature::Armature() { setClassName("Armature"); }

Armature::Armature(const std::string& file, const std::string& armatureName) : Armature() { load(file, armatureName); }

std::shared_ptr<Armature> Armature::create(const std::string& file, const std::string& armatureName) {
    return std::make_shared<Armature>(file, armatureName);
}

// Until a file has supplied a name, the path given to load() stands in for it.
void Armature::logProblem(const std::string& what) const {
    logLine("armature " + (data_.name.empty() ? source_ : data_.name) + ": " + what);
}

void Armature::clear() {
    // Only root joints are direct children of the armature; the lower joints hang from them and
    // leave the tree with them.
    for (auto& b : bones_)
        if (b.joint->getParent() == this) removeChild(b.joint.get(), true);
    bones_.clear();
    drawOrder_.clear();
    data_ = {};
    loaded_ = false;
    // Bone::armature() compares this number, so handles to the old figure stop working even if the
    // new one has a bone at the same index.
    ++figure_;
    // clip_ pointed into data_.clips, which was just emptied, so it must not survive this call.
    clip_ = nullptr;
    current_.clear();
    playing_ = false;
    setupBox_ = {};
    // With no bones and an empty box this resets the content size, anchor and origin to zero. The
    // movement handler is kept.
    updateOrigin();
}

bool Armature::load(const std::string& file, const std::string& armatureName) {
    // Clearing comes first, so every failure below leaves an empty figure and not the old one.
    clear();
    source_ = file;
    std::string path = file;
    // "bone/sj_fpb" becomes "bone/sj_fpb.json". A dot inside the last part counts as an extension,
    // so "fig.v2" stays as it is.
    if (std::filesystem::path(path).extension().empty()) path += ".json";
    std::string resolved = TextureCache::get().resolve(path);
    if (resolved.empty()) {
        logLine("armature file not found: " + path);
        return false;
    }
    auto data = loadArmatureFile(resolved);
    if (!data) return false;
    // A different name in the file is only logged; the figure still loads and keeps the file's
    // name.
    if (!armatureName.empty() && !data->name.empty() && data->name != armatureName)
        logLine("armature file " + path + " holds \"" + data->name + "\", not \"" + armatureName + "\"");
    // A file without a name takes the requested one, or failing that the file name without its
    // extension.
    if (data->name.empty()) data->name = armatureName.empty() ? std::filesystem::path(path).stem().string() : armatureName;
    data_ = std::move(*data);
    loaded_ = true;
    build();
    return true;
}

// Expects bones_ to be empty, as clear() leaves it, so that each state starts with its defaults.
void Armature::build() {
    bones_.resize(data_.bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = data_.bones[i];
        BoneState& s = bones_[i];
        s.joint = std::make_shared<Joint>();
        s.joint->setName(d.name);
        s.picture = std::make_shared<Sprite>();
        s.joint->addChild(s.picture);
        s.pose = d.pose;
        s.display = d.display;
        // -1 is a valid way to say no picture. Another index outside the list is logged and shows
        // nothing; a bone with an empty list is not reported.
        if (!d.displays.empty() && (d.display < -1 || d.display >= static_cast<int>(d.displays.size())))
            logProblem("bone \"" + d.name + "\" has no display " + std::to_string(d.display));
        refreshPicture(i);
        // The parent's joint must exist by now, so the data has to list parents before their
        // children. The box below and visit() rely on the same order.
        if (d.parent >= 0) bones_[static_cast<size_t>(d.parent)].joint->addChild(s.joint);
        else addChild(s.joint);
    }
    drawOrder_.resize(bones_.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), size_t{0});
    // The stable sort keeps bones of equal z in file order.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [this](size_t a, size_t b) { return data_.bones[a].z < data_.bones[b].z; });

    // The content box: the pictures in the bones' own pose, measured from the origin.
    origin_ = {};
    bool flipped = isFlippedX();
    // The box is measured unmirrored. The base class setter is called directly because the
    // override would run updateOrigin() before the box is known.
    Node::setFlippedX(false);
    for (size_t i = 0; i < bones_.size(); ++i) placeJoint(i);
    std::vector<Affine> t(bones_.size());
    bool any = false;
    Rect box;
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Chains the joint transforms from the root down, giving each bone's transform relative to
        // the armature's origin.
        int p = data_.bones[i].parent;
        t[i] = (p >= 0 ? t[static_cast<size_t>(p)] : Affine{}) * bones_[i].joint->nodeToParentTransform();
        const auto& pic = bones_[i].picture;
        if (!pic->isVisible()) continue;
        Size sz = pic->getContentSize();
        Rect r = (t[i] * pic->nodeToParentTransform()).applyRect({0, 0, sz.width, sz.height});
        // The first picture replaces the empty box; uniting with it would pull the point (0, 0)
        // in.
        box = any ? box.unite(r) : r;
        any = true;
    }
    setupBox_ = box;
    Node::setFlippedX(flipped);
    updateOrigin();
}

// Turns the measured box into content size and anchor, so that the node's position falls on the
// armature's origin. A box starting at x = -20 with width 80 gives anchor 0.25 and origin_ x 20.
// Mirrored about 0 it starts at -60, giving anchor 0.75 and origin_ x 60.
void Armature::updateOrigin() {
    Rect b = setupBox_;
    if (isFlippedX()) b.origin.x = 2 * data_.flipAxis - (b.origin.x + b.size.width);
    float w = b.size.width, h = b.size.height;
    // An empty side gets anchor 0, which avoids dividing by zero.
    Vec2 anchor{w > 0 ? -b.origin.x / w : 0.0f, h > 0 ? -b.origin.y / h : 0.0f};
    setContentSize(b.size);
    setAnchorPoint(anchor);
    origin_ = {anchor.x * w, anchor.y * h};
    // Only root bones use the origin and the mirroring in placeJoint(), so the others need no
    // update.
    for (size_t i = 0; i < bones_.size(); ++i)
        if (data_.bones[i].parent < 0) placeJoint(i);
}

void Armature::setFlippedX(bool f) {
    if (f == isFlippedX()) return;
    // The flag has to change first, as updateOrigin() and placeJoint() both read it.
    Node::setFlippedX(f);
    updateOrigin();
}

// Must run after any change to the pose, the handle's offset or scale, the mirroring or the
// origin.
void Armature::placeJoint(size_t i) {
    BoneState& s = bones_[i];
    // The handle's offset adds to the clip's position and its scale multiplies the clip's, so both
    // last while a clip moves the bone: pose x 10 with offset 5 gives 15.
    float x = s.pose.x + s.offset.x, y = s.pose.y + s.offset.y, rot = s.pose.rotation;
    float sx = s.pose.scaleX * s.scaleX, sy = s.pose.scaleY * s.scaleY;
    if (data_.bones[i].parent < 0) {
        // Mirroring about the flip axis a turns (x, rotation, scaleX) into (2a - x, -rotation,
        // -scaleX) on the root bones; the bones below follow through the tree.
        if (isFlippedX()) {
            // With the axis at 50, x = 30 becomes 70.
            x = 2 * data_.flipAxis - x;
            rot = -rot;
            sx = -sx;
        }
        // Added after mirroring, because the flip axis is measured from the armature's origin and
        // not from the corner of the content box.
        x += origin_.x;
        y += origin_.y;
    }
    s.joint->setPosition(x, y);
    s.joint->setRotation(rot);
    s.joint->setScale(sx, sy);
}

void Armature::refreshPicture(size_t i) {
    BoneState& s = bones_[i];
    const auto& list = data_.bones[i].displays;
    // A picture set from outside the list wins over the display index.
    std::string file = s.outsideFile;
    if (file.empty() && s.display >= 0 && s.display < static_cast<int>(list.size())) file = list[static_cast<size_t>(s.display)];
    // The texture is set only when the file differs, so repeated calls with the same picture cost
    // little.
    if (file != s.shownFile) {
        s.shownFile = file;
        if (file.empty()) s.picture->setTexture(TexturePtr{});
        else s.picture->setTexture(file);
    }
    // Applied on every call, since show() and hide() change the flag without changing the file.
    s.picture->setVisible(s.shown && !file.empty());
}

namespace {
Armature::StartWatcher& startWatcher() {
    // Created on first use, so it can be set at any point, even during static initialisation.
    static Armature::StartWatcher w;
    return w;
}
}  // namespace

void Armature::setStartWatcher(StartWatcher watcher) { startWatcher() = std::move(watcher); }

void Armature::play(const std::string& clip, float /*blend*/, int loop) {
    auto it = data_.clips.find(clip);
    if (it == data_.clips.end()) {
        logProblem("no clip \"" + clip + "\"");
        return;
    }
    startClip(it->second, loop < 0 ? it->second.loop : loop > 0);
    // Told after the clip has started, so the watcher sees the armature already in the first
    // frame's pose. Unknown clips never get here.
    if (auto& w = startWatcher()) w(*this, clip);
}

// The clip must belong to data_, since only its address is kept.
void Armature::startClip(const ClipData& clip, bool loop) {
    clip_ = &clip;
    current_ = clip.name;
    loop_ = loop;
    playing_ = true;
    frame_ = 0;
    // No key has index -1, so the first applyFrame() applies the display of the key at frame 0
    // even if the last clip stopped in a key of the same index.
    for (auto& b : bones_) b.key = -1;
    // A clip started outside the armatures phase starts at this step's time: the phase of
    // the same step must not advance it. One started by an event handler inside the phase
    // takes the rest of that step (see advance).
    skipStep_ = false;
    if (!advancing_) {
        if (Director* d = currentDirector()) {
            skipStep_ = true;
            startedAtFrame_ = d->frames();
        }
    }
    // Shows the first pose at once instead of waiting for the next step.
    applyFrame();
}

float Armature::clipSeconds(const std::string& clip) const {
    auto it = data_.clips.find(clip);
    // 48 frames at 24 a second give 2 seconds.
    return it == data_.clips.end() ? 0.0f : static_cast<float>(it->second.frames / kArmatureFps);
}

void Armature::applyFrame() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        BoneState& s = bones_[i];
        const BoneData& d = data_.bones[i];
        const std::vector<KeyFrame>* track = nullptr;
        if (clip_) {
            // Tracks are looked up by bone index, not by name.
            auto it = clip_->tracks.find(static_cast<int>(i));
            if (it != clip_->tracks.end()) track = &it->second;
        }
        if (!track) {
            // A bone the clip does not move goes back to its own pose but keeps the picture it was
            // showing.
            s.pose = d.pose;
        } else {
            s.pose = sample(*track, frame_, d.pose);
            auto k = static_cast<int>(keyAt(*track, frame_));
            // Displays change only when the playhead enters another key. A picture chosen through
            // Bone::change() therefore lasts until then and is not overwritten on each frame.
            if (k != s.key) {
                s.key = k;
                // A key without a display leaves the current picture alone.
                if (auto disp = (*track)[static_cast<size_t>(k)].display) {
                    s.display = *disp;
                    // Otherwise the outside picture would still win over the key's index in
                    // refreshPicture().
                    s.outsideFile.clear();
                    refreshPicture(i);
                }
            }
        }
        placeJoint(i);
    }
}

void Armature::fire(int type) {
    if (!handler_ || isDestroyed()) return;
    // No events go out while the director is leaving this armature's scene.
    if (Director* d = currentDirector(); d && d->isLeaving(getScene())) return;
    MovementHandler h = handler_;  // the handler may replace itself
    // Copied because the handler may call play() or load(), which changes current_.
    std::string clip = current_;
    guarded("armature event", [&] { h(type, clip); });
}

void Armature::advance(float dt) {
    if (!playing_ || !clip_ || dt <= 0) return;
    // The flag is spent on the first call whatever the result. The step is skipped only if the
    // director is still in the frame in which the clip was started; in a later frame the clip
    // advances normally.
    if (skipStep_) {
        skipStep_ = false;
        Director* d = currentDirector();
        if (d && d->frames() == startedAtFrame_) return;
    }
    constexpr double kEps = 1e-6;  // float steps summed to a whole clip land a hair short
    // Tells startClip() that a play() from an event handler belongs to this step and must not set
    // skipStep_.
    advancing_ = true;
    double left = static_cast<double>(dt) * kArmatureFps;
    // All conditions are tested again after each event, because the handler may start a clip, load
    // another figure or destroy the node.
    while (playing_ && clip_ && !isDestroyed()) {
        double toEnd = clip_->frames - frame_;
        if (left < toEnd - kEps) {
            frame_ += left;
            applyFrame();
            break;
        }
        // Example: a looping clip of 10 frames stands at 8 with 5 to go. 2 reach the end, the
        // event fires, and the remaining 3 put the playhead at 3. A step spanning several loops
        // fires once for each. max() covers the case where left was short of the end by less than
        // kEps.
        left = std::max(0.0, left - toEnd);
        if (loop_) {
            frame_ = 0;
            applyFrame();
            fire(kLoopComplete);
        } else {
            frame_ = clip_->frames;
            // Cleared before the event, so that a play() in the handler can set it again and keep
            // the loop going.
            playing_ = false;
            applyFrame();
            fire(kComplete);
        }
        // A clip the handler started runs on from the moment of the event with what is left
        // of the step; a loop simply goes on.
    }
    advancing_ = false;
}

void Armature::onEnter() {
    Node::onEnter();
    // Gives null when no shared_ptr owns the armature, and it is then not tracked.
    if (auto self = std::static_pointer_cast<Armature>(weak_from_this().lock()))
        PhaseMembers<Armature>::track(self, Phase::Armatures, phaseToken_);
}

void Armature::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    Affine world = parentWorld * nodeToParentTransform();
    auto drawn = static_cast<uint8_t>(getOpacity() * parentOpacity / 255);
    // Applies to the other children only; the bones are drawn with the armature's opacity in
    // either case.
    uint8_t forChildren = isCascadeOpacityEnabled() ? drawn : 255;
    const auto& order = sortedChildren();
    auto isJoint = [](const Node::Ptr& n) { return dynamic_cast<const Joint*>(n.get()) != nullptr; };
    size_t i = 0;
    // Other children with a negative z order are drawn behind the figure and the rest in front of
    // it. Joints are skipped in both passes, as their pictures are drawn in between by bone order.
    for (; i < order.size() && order[i]->getLocalZOrder() < 0; ++i)
        if (!isJoint(order[i])) order[i]->visit(r, world, forChildren);

    worlds_.resize(bones_.size());
    drawn_.resize(bones_.size());
    for (size_t b = 0; b < bones_.size(); ++b) {
        int p = data_.bones[b].parent;
        auto pi = static_cast<size_t>(p);
        // Parents come first in the data, so the parent's entry already belongs to this draw.
        worlds_[b] = (p >= 0 ? worlds_[pi] : world) * bones_[b].joint->nodeToParentTransform();
        // A hidden joint hides everything below it. Bone::hide() hides only the picture, so child
        // bones stay visible.
        drawn_[b] = bones_[b].joint->isVisible() && (p < 0 || drawn_[pi]);
    }
    for (size_t b : drawOrder_) {
        const BoneState& s = bones_[b];
        if (!drawn_[b] || !s.picture->isVisible()) continue;
        // Combines the armature's, the clip's and the handle's opacity: 200 with pose 255 and
        // handle 51 gives 40. A bone's opacity does not pass on to its child bones.
        float o = drawn * (s.pose.opacity / 255.0f) * (s.opacity / 255.0f);
        s.picture->visit(r, worlds_[b], toByte(o));
    }

    for (; i < order.size(); ++i)
        if (!isJoint(order[i])) order[i]->visit(r, world, forChildren);
}

// ---- bone handles ---------------------------------------------------------------------

Bone Armature::getBone(const std::string& name) {
    int i = data_.boneIndex(name);
    if (i < 0) {
        logProblem("no bone \"" + name + "\"");
        return {};
    }
    // The handle stores the current figure number, which ties it to this load.
    return Bone(std::static_pointer_cast<Armature>(weak_from_this().lock()), i, figure_);
}

// Every handle method goes through here, so a handle whose armature is gone or reloaded does
// nothing or returns a default. The pointer does not keep the armature alive and should not be
// stored.
Armature* Bone::armature() const {
    auto a = armature_.lock();
    if (!a || a->figure_ != figure_ || index_ < 0 || static_cast<size_t>(index_) >= a->bones_.size()) return nullptr;
    return a.get();
}

std::string Bone::name() const {
    Armature* a = armature();
    return a ? a->data_.bones[static_cast<size_t>(index_)].name : std::string();
}

// Lifts only the handle's own hiding; a bone without a display still shows nothing.
void Bone::show() {
    if (Armature* a = armature()) {
        a->bones_[static_cast<size_t>(index_)].shown = true;
        a->refreshPicture(static_cast<size_t>(index_));
    }
}

void Bone::hide() {
    if (Armature* a = armature()) {
        a->bones_[static_cast<size_t>(index_)].shown = false;
        a->refreshPicture(static_cast<size_t>(index_));
    }
}

bool Bone::isShown() const {
    Armature* a = armature();
    return a && a->bones_[static_cast<size_t>(index_)].shown;
}

// An index outside the list, -1 included, is logged and leaves the picture as it was. A valid
// choice holds until the clip reaches another key with a display.
void Bone::change(int index) {
    Armature* a = armature();
    if (!a) return;
    auto i = static_cast<size_t>(index_);
    const auto& list = a->data_.bones[i].displays;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        a->logProblem("bone \"" + a->data_.bones[i].name + "\" has no display " + std::to_string(index));
        return;
    }
    a->bones_[i].display = index;
    a->bones_[i].outsideFile.clear();
    a->refreshPicture(i);
}

void Bone::change(const std::string& display) {
    Armature* a = armature();
    if (!a) return;
    auto i = static_cast<size_t>(index_);
    const auto& list = a->data_.bones[i].displays;
    // Names in the bone's own list come first; with duplicates the first slot is taken.
    auto it = std::find(list.begin(), list.end(), display);
    if (it != list.end()) {
        change(static_cast<int>(it - list.begin()));
        return;
    }
    const auto& cache = TextureCache::get();
    // An outside picture is accepted if it resolves to a file or the cache has an entry under that
    // name.
    if (display.empty() || (cache.resolve(display).empty() && !cache.entry(display))) {
        a->logProblem("bone \"" + a->data_.bones[i].name + "\" has no display \"" + display + "\"");
        return;
    }
    a->bones_[i].outsideFile = display;
    a->refreshPicture(i);
}

void Bone::addDisplay(const std::string& picture, int index) {
    Armature* a = armature();
    if (!a) return;
    auto i = static_cast<size_t>(index_);
    // A bound on the index keeps a stray number from growing the list without end.
    constexpr int kMaxDisplays = 256;
    const auto& cache = TextureCache::get();
    if (index < 0 || index >= kMaxDisplays) {
        a->logProblem("bone \"" + a->data_.bones[i].name + "\" takes no display at " + std::to_string(index));
        return;
    }
    if (picture.empty() || (cache.resolve(picture).empty() && !cache.entry(picture))) {
        a->logProblem("bone \"" + a->data_.bones[i].name + "\" has no picture \"" + picture + "\"");
        return;
    }
    // This changes the loaded data, so the display stays available to later clips but is lost on
    // the next load.
    auto& list = a->data_.bones[i].displays;
    // Slots skipped over are filled with empty names, which show nothing: index 4 in a list of 2
    // makes it 5 long, with slots 2 and 3 empty.
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1);
    list[static_cast<size_t>(index)] = picture;
    a->refreshPicture(i);  // changes the picture only when this slot is the one showing
}

int Bone::displayIndex() const {
    Armature* a = armature();
    if (!a) return -1;
    const auto& s = a->bones_[static_cast<size_t>(index_)];
    int n = static_cast<int>(a->data_.bones[static_cast<size_t>(index_)].displays.size());
    // Gives -1 for an outside picture as well as for none. Hiding the bone does not change the
    // answer.
    return s.outsideFile.empty() && s.display >= 0 && s.display < n ? s.display : -1;
}

std::string Bone::displayFile() const {
    Armature* a = armature();
    // The file the sprite holds, even while the bone is hidden.
    return a ? a->bones_[static_cast<size_t>(index_)].shownFile : std::string();
}

// Sets an offset on top of the clip's pose, not a final position; getPosition() returns that same
// offset. On a root bone it is mirrored along with the pose.
void Bone::setPosition(Vec2 p) {
    if (Armature* a = armature()) {
        a->bones_[static_cast<size_t>(index_)].offset = p;
        a->placeJoint(static_cast<size_t>(index_));
    }
}

Vec2 Bone::getPosition() const {
    Armature* a = armature();
    return a ? a->bones_[static_cast<size_t>(index_)].offset : Vec2{};
}

// Factors on top of the clip's scale, so 1 leaves the clip's scale unchanged.
void Bone::setScale(float sx, float sy) {
    if (Armature* a = armature()) {
        auto& s = a->bones_[static_cast<size_t>(index_)];
        s.scaleX = sx;
        s.scaleY = sy;
        a->placeJoint(static_cast<size_t>(index_));
    }
}

float Bone::getScaleX() const {
    Armature* a = armature();
    return a ? a->bones_[static_cast<size_t>(index_)].scaleX : 1.0f;
}

float Bone::getScaleY() const {
    Armature* a = armature();
    return a ? a->bones_[static_cast<size_t>(index_)].scaleY : 1.0f;
}

void Bone::setOpacity(uint8_t o) {
    // Nothing to refresh here, as visit() reads the value at each draw.
    if (Armature* a = armature()) a->bones_[static_cast<size_t>(index_)].opacity = o;
}

uint8_t Bone::getOpacity() const {
    Armature* a = armature();
    // An empty handle reports 0, while a bone that was never changed reports 255.
    return a ? a->bones_[static_cast<size_t>(index_)].opacity : 0;
}

}  // namespace eng
