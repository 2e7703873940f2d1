#pragma once
// The helper table every scene of the module uses: idle pulses and guide hands, re-parenting
// and anchor changes, drop feedback, the gift burst, falling leaves, sound fades, spotlights,
// the iris mask, liquid shaders, colour ramps and photos. Its one instance is `PMethod`:
//
//   common::PMethod.openGuide(_broom, 1.0f);
//   common::PMethod.addHandMove(_plate, this, 0, 0, {300, 0}, 1.0f);
//   if (!eng::alive(common::PMethod.of(this).hand)) ...      // the layer's guide hand
//   common::PMethod.removeGuide(this);
//   auto p = common::limitPointInRect({x, y});                 // a plain function
//
// Node arguments take a raw pointer or any shared handle (`NodeArg`). Optional arguments are
// std::optional: an empty one takes the default.
//
// The fields that the table leaves on callers' nodes (`_guideAction`, `hand`, `isfirst`,
// `focushole`, `hole1table`, `_clip`, `_follow`, ...) live in a side table of the instance,
// one `GuideState` per node, keyed by the node and checked against a weak handle: a node
// that is freed loses its entry (swept as the table grows), and a new node at the same
// address starts with fresh fields. Read and write them with `of(node)`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/nodes/MotionStreak.h"
#include "framework/A.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Random.h"
#include "framework/Sound.h"

namespace common {

// A node argument: null, a raw pointer, or a shared handle of any node class.
class NodeArg {
public:
    NodeArg() = default;
    NodeArg(std::nullptr_t) {}  // NOLINT: null is a node argument
    NodeArg(eng::Node* n) : n_(n) {}  // NOLINT
    template <class T, class = std::enable_if_t<std::is_convertible_v<T*, eng::Node*>>>
    NodeArg(const std::shared_ptr<T>& p) : n_(p.get()) {}  // NOLINT
    template <class T, class = std::enable_if_t<std::is_convertible_v<T*, eng::Node*>>>
    NodeArg(const std::weak_ptr<T>& w) : n_(w.lock().get()) {}  // NOLINT: valid while its owner holds it
    [[nodiscard]] eng::Node* get() const { return n_; }
    eng::Node* operator->() const { return n_; }
    // The null-or-destroyed test.
    [[nodiscard]] bool alive() const { return eng::alive(n_); }

private:
    eng::Node* n_ = nullptr;
};

// What the helper table leaves on one node. Which fields matter depends on the node's part.
struct GuideState {
    // A pulsed node: its pulse, set by openGuide / openGuideItems until stopGuide /
    // stopGuideItems (set also once the action has ended).
    std::optional<eng::ActionHandle> _guideAction;
    // A layer: the latest guide hand made on it (the cutting layer's hint also puts its hand here).
    eng::Node::Weak hand;
    // A guide hand with a streak: the streak of the current cycle and the helper moving it.
    eng::Node::Weak _motionStreak;
    eng::Node::Weak _emptyForStreak;
    // A node: a drop bounce runs.
    bool isfirst = false;
    // A layer: its spotlight. `focushole`/`focusmask` come from focusOn, `hole1table` from
    // focusOnMany; `_clip` is the one clipping node of either kind.
    eng::Node::Weak focushole;
    eng::Node::Weak focusmask;
    std::optional<std::vector<eng::Node::Weak>> hole1table;
    eng::Node::Weak _clip;
    // An iris mask: the hidden node whose position is the hole's centre and whose scale its
    // radius, and the optional radius ramp. `callback` runs when the ramp reaches a bound; it
    // must not hold the mask strongly (capture a weak handle).
    eng::Node::Weak _follow;
    float _radius = 1;
    float _min = 0.15f;
    float _max = 2;
    std::optional<float> _radiusAdd;
    std::function<void()> callback;
    // A shaded node: the wave clock of the mixing shader and the latest colour-mix ramp.
    std::optional<eng::ActionHandle> _waveAction;
    std::optional<eng::ActionHandle> _colorAction;
};

// What a drag hint does besides moving: calls at the end of the press, at the end of the
// 0.5 s wait before the slide and at the end of the slide, and a pause after the lift.
struct DragCues {
    std::function<void()> afterPress = {};
    std::function<void()> beforeSlide = {};
    std::function<void()> afterSlide = {};
    std::optional<float> pause = std::nullopt;
};

// Shader colours, channels 0 to 1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

// The playing area: the design screen less 60 points on every side.
[[nodiscard]] eng::Rect defaultPlayRect();
// Clamps the point into rect (the playing area when not given), then moves it out of the
// back-button corner: with limit = getButtonX_Left() + 120, a point with x <= limit and
// y >= H - 150 gets x = limit when x - limit > y - H - 150, else y = H - 150.
[[nodiscard]] eng::Vec2 limitPointInRect(eng::Vec2 point, std::optional<eng::Rect> rect = std::nullopt);

class PublicMethod {
public:
    static constexpr const char* _tag = "PMethod";

    // The fields this table keeps for a node (made on first use). A null node gets a scratch
    // state that nothing else sees.
    GuideState& of(NodeArg node);
    // The node's fields, or null when it has none.
    [[nodiscard]] const GuideState* find(NodeArg node) const;

    // ---- guidance -----------------------------------------------------------------------------
    // Held hint sound of the drag hints ("sfx23720001"), 0 when none.
    dv::SoundHandle _handsound = 0;

    // Endless idle pulse: wait time (3 s), cue "23700001" unless needEffect is false, swell to
    // 1.1 x scaleSize (the node's x scale) and back twice. Refused while _guideAction is set.
    void openGuide(NodeArg guideNode, std::optional<float> scaleSize = std::nullopt,
                   std::optional<float> time = std::nullopt, std::optional<bool> needEffect = std::nullopt);
    void stopGuide(NodeArg guideNode);

    // A pulse that moves from item to item of a live list, never the same item twice in a
    // row when there are two or more. The list is read anew at every cycle, so items taken
    // out of it are not drawn again; the chain keeps the list alive while it runs. `index`
    // (from 1) is the position to avoid. One chain per list: a second start over the same
    // list replaces the running chain.
    template <class List>
    void openGuideItems(std::shared_ptr<List> items, std::optional<float> scaleSize = std::nullopt,
                        std::optional<float> time = std::nullopt, std::optional<int> index = std::nullopt) {
        const void* key = items.get();
        startGuideItems(key, reader(std::move(items)), scaleSize, time, index);
    }
    // Stops the pulse of every item and the chain over this list (and any chain whose pulse
    // is on one of these items).
    template <class List>
    void stopGuideItems(const List& items) {
        std::vector<eng::Node*> nodes;
        for (const auto& item : items) nodes.push_back(nodeOf(item));
        stopChains(&items, nodes);
        for (eng::Node* n : nodes) stopGuideOf(n);
    }
    template <class List>
    void stopGuideItems(const std::shared_ptr<List>& items) {
        if (items) stopGuideItems(*items);
    }

    // Guide hands on `layer` at node's world point + (x, y), taken as a point of the layer.
    // Each sets the layer's `hand` (a hand already there is left running).
    // A drag by moveoffset, repeated; the hint sound once per guide; a streak when asked.
    std::shared_ptr<dv::Sprite> addHandMove(NodeArg node, NodeArg layer, float x, float y, eng::Vec2 moveoffset,
                                            float delaytime = 0, bool needMotionStreak = false);
    // One drag; the hint sound at every call (the held one stopped first).
    void addHandMoveOnce(NodeArg node, NodeArg layer, float x, float y, eng::Vec2 moveoffset);
    // An upward swipe of 250 points, repeated, with a light flash unless isneedLight is false.
    // `ismove` has no effect.
    void addHand(NodeArg node, NodeArg layer, float x = 0, float y = 0, std::optional<bool> isneedLight = std::nullopt,
                 bool ismove = false);
    // A tap, repeated, with a light flash unless isneedLight is false.
    void addTouchHand(NodeArg node, NodeArg layer, float x = 0, float y = 0,
                      std::optional<bool> isneedLight = std::nullopt);
    void addGuideLight(eng::Vec2 targetPos, NodeArg layer);
    // Removes the layer's hand with its streak, then stops the held hint sound (whatever layer).
    void removeGuide(NodeArg layer);

    // Shared by the hint makers (also the cutting layer's hint). A guide hand at node's world
    // point + (x, y) on the layer (the rest picture, z 6000, anchor (0.1, 0.8), scale 1.2),
    // set as the layer's `hand`; null, with a log line, when the node or the layer is missing.
    std::shared_ptr<dv::Sprite> makeHand(NodeArg node, NodeArg layer, float x, float y);
    // One cycle of a drag hint on the hand: show; the press; 0.5 s; the slide by moveoffset in
    // 0.8 s; 0.5 s; the rest picture, hidden; 0.2 s; the lift; back by moveoffset at once.
    [[nodiscard]] static std::vector<dv::Step> dragHandCycle(eng::Node* hand, eng::Vec2 moveoffset,
                                                             const DragCues& cues = {});
    // The streak of a drag hint's cycle: a new streak on the layer under the hand (the
    // previous cycle's, faded by now, is released) and a helper that keeps it 10 points
    // below the hand every 1/60 s.
    void motionStreakAct(NodeArg node, NodeArg layer);
    // Stops and removes the hand's streak helper: the streak stops following and fades.
    void deleteMotionStreak(NodeArg node);
    // A white additive streak on toWho at zorder: fade time `time` (1 s), segment 1, width 25.
    std::shared_ptr<eng::MotionStreak> loadMotionStreak(NodeArg toWho, int zorder,
                                                        std::optional<float> time = std::nullopt);
    struct StreakParams {
        std::optional<std::string> imgName = std::nullopt;  // "common/light.png"
        std::optional<float> time = std::nullopt;           // fade time, 0.5 s
        std::optional<float> pointDistance = std::nullopt;  // minimum segment, 1
        std::optional<float> size = std::nullopt;           // width, 70
    };
    // A white streak on layer at zOrder (1000).
    std::shared_ptr<eng::MotionStreak> loadMotionStreak2(const StreakParams& param, NodeArg layer,
                                                         std::optional<int> zOrder = std::nullopt);

    // ---- placement and feedback -----------------------------------------------------------------
    // Moves the node under parentNode at the same world point; keeps its scales (or sets both
    // to scale) and its z order (or z). Its running actions stop. Returns the node.
    eng::Node* resetParent(NodeArg node, NodeArg parentNode, std::optional<int> z = std::nullopt,
                           std::optional<float> scale = std::nullopt);
    // New anchor; the position shifts by the anchor change times the box in the parent's space
    // (in place for a node that is neither turned nor mirrored).
    void changeAnchorP(NodeArg node, eng::Vec2 newAP);
    // New anchor, in place under any scale, turn or mirroring.
    void changeNewAnchorP(NodeArg node, eng::Vec2 newAP);

    struct Nearest {
        eng::Node* node = nullptr;
        float distance = 10000;
        int key = 0;  // position in the list, from 1; 0 when no node
    };
    // The node of the list whose world point is strictly nearest (the first of equals), or
    // none and 10000.
    template <class List>
    [[nodiscard]] Nearest getMostNearNode(const List& vector, eng::Vec2 scrPoint) const {
        Nearest best;
        int key = 0;
        for (const auto& item : vector) {
            ++key;
            eng::Node* n = nodeOf(item);
            if (!n) continue;
            float d = worldPointOf(n).distance(scrPoint);
            if (d < best.distance) best = {n, d, key};
        }
        return best;
    }
    // limitPointInRect on two numbers.
    [[nodiscard]] std::pair<float, float> limitRect(float x, float y, std::optional<eng::Rect> rect = std::nullopt) const;

    // The five 0.1 s steps of the drop bounce around scale s, with strength k: to (s + 0.15k,
    // s - 0.1k), (s + 0.1k, s - 0.05k), s, (s + 0.1k, s - 0.05k), s. For nodes that bounce
    // without the busy flag of `feedback`.
    [[nodiscard]] static dv::A::Steps bounceSteps(float s, float k = 1);
    // Those steps run on the node around the mean of its scales, with no busy flag: a bounce
    // cut short by a re-parenting leaves nothing behind.
    static void bounce(NodeArg node, float k = 1);
    // The drop bounce (0.5 s) around the mean of the node's scales, then fn; ignored while one runs.
    void feedback(NodeArg node, std::optional<float> strength = std::nullopt, std::function<void()> fn = {});
    // A squash around scale (the node's x scale); no busy flag.
    void shakeNodeDuang(NodeArg node, std::optional<float> scale = std::nullopt);
    // A leaf flying to m_posEnd at m_dVelocity (getVelocity) while it flips and sways; at the
    // end all its actions stop, it is removed when m_bIsRemove, then m_fun runs.
    void playLeafAnim(NodeArg m_spObj, eng::Vec2 m_posEnd, bool m_bIsRemove,
                      std::optional<float> m_dVelocity = std::nullopt, std::function<void()> m_fun = {},
                      std::optional<float> rotattion = std::nullopt);
    // Distance from m_posStart (the node's position) to m_posEnd over m_dVelocity (getVelocity).
    [[nodiscard]] float getTime(eng::Vec2 m_posEnd, NodeArg m_spObj, std::optional<float> m_dVelocity = std::nullopt,
                                std::optional<eng::Vec2> m_posStart = std::nullopt);
    // A random speed within getRangeVelocity.
    [[nodiscard]] float getVelocity();
    struct VelocityRange {
        float min = 400;
        float max = 500;
    };
    [[nodiscard]] VelocityRange getRangeVelocity() const { return {}; }

    // The latest gift burst's pieces that are still there: its three particle systems (in
    // order) and its glows.
    [[nodiscard]] std::vector<eng::Node*> giftParticles() const;
    [[nodiscard]] std::vector<eng::Node*> giftGlows() const;
    // The found-it burst at (x, y) on parent (the screen centre, order 1100, scale 1.3): three
    // particle systems at order and, from the next frame, a turning glow just under them.
    void getEff(NodeArg parent, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                std::optional<int> order = std::nullopt, std::optional<float> scale = std::nullopt);
    // The burst's glow (z 1000 for order 1100, else order - 1), kept in giftArr.
    void creatEff(NodeArg parent, float x, float y, int order, float scale);
    // Removes the latest burst.
    void removeGiftEff(NodeArg parent);
    // A particle system from the file with the picture as its texture, without a parent.
    std::shared_ptr<dv::Particle> creatrParticleWithImage(const std::string& partcleFile, const std::string& imgPath);

    // Sound fades in ten steps time/10 apart, the first at once, run on node.
    void musicFadeOut(NodeArg node, dv::SoundHandle effect, float time);
    void musicFadeIn(NodeArg node, dv::SoundHandle effect, float time);

    // Removes the first element equal to `element`: by value, or with isTable by what the
    // pointers point to.
    template <class T, class U>
    void removeElement(std::vector<T>& array, const U& element, bool isTable = false) const {
        for (auto it = array.begin(); it != array.end(); ++it) {
            if (same(*it, element, isTable)) {
                array.erase(it);
                return;
            }
        }
    }
    // Stops the action when node is given; returns an empty handle to clear the caller's field.
    eng::ActionHandle stopAction(NodeArg node, eng::ActionHandle action);
    // Display scale and voice id of a sticker of the sticker book (pages 1 to 4).
    [[nodiscard]] float getPasterScale(int page, int id) const;
    [[nodiscard]] std::string getPasterVoice(int page, int id) const;
    // A developer aid: a black box of the node's bounding-box size at opacity 150 on the node.
    void showBoundingBoxmask(NodeArg node);

    // ---- masks, shaders and photos ------------------------------------------------------------------
    // A spotlight: the layer dimmed (black, opacity 150, z 500) except inside a
    // "common/focus.png" hole at node's world point + (x, y), whose picture shows at 150.
    void focusOn(NodeArg node, NodeArg layer, float x = 0, float y = 0);
    // Removes focusOn's spotlight; nothing when the layer has none.
    void removefocus(NodeArg layer);
    // A spotlight with a hole per node (opacity 180, z 1100): hole i at the node's world
    // point + offsetTable[i], scale scaletable[i]; scale 1 and offset (0, 0) where the tables
    // are shorter than the list.
    void focusOnMany(const std::vector<NodeArg>& nodetable, NodeArg layer,
                     std::optional<std::vector<float>> scaletable = std::nullopt,
                     std::optional<std::vector<eng::Vec2>> offsetTable = std::nullopt);
    void removefocusMany(NodeArg layer);
    // The iris mask's parameters.
    struct MaskParams {
        std::string imgPath;
        NodeArg parent;
        std::optional<eng::Vec2> pos = std::nullopt;        // (W/2, H/2)
        std::optional<float> lightRadius = std::nullopt;    // 1: the ramp's start value
        std::optional<float> definition = std::nullopt;     // 0.05: the width of the soft rim
    };
    // The picture at the screen centre (z 5555, BG_SCALE) with a round hole of radius 0.27
    // picture heights at pos; its `_follow` (hidden, z 99999 at pos) drives it after updateMask.
    std::shared_ptr<dv::Sprite> loadMask(const MaskParams& params);
    // From the next frame on, every frame while the mask exists: the radius ramp, then the
    // hole's radius = _follow's scale and its centre = _follow's place.
    void updateMask(NodeArg mask);

    // A cover of "loading/bg.png" closing in on node through a hole of the picture `image`
    // (from scale 10 to tagetscale, 1), then shut; fn runs once it is shut.
    void holeViewClose(NodeArg parent, NodeArg node, const std::string& image,
                       std::optional<float> tagetscale = std::nullopt, bool isRotation = false,
                       std::function<void()> fn = {});
    // The same cover opening from a hole at pos (the screen centre) of scale orginscale (0)
    // after delaytime; it goes when the hole has grown to 4.
    void holeViewOpen(NodeArg parent, const std::string& image, std::optional<float> orginscale = std::nullopt,
                      std::optional<eng::Vec2> pos = std::nullopt, float delaytime = 0);

    // The wave shader with its 30 Hz clock; returns the clock.
    eng::ActionHandle shaderWave(NodeArg node, float u_high, float u_speed, float u_waveNum, float u_offY,
                                 std::optional<Rgba> rgb = std::nullopt);
    // The wave shader that mixes two colours; one clock per node; a 2 s ramp from start to end.
    void shaderMix(NodeArg node, std::optional<float> u_high = std::nullopt, std::optional<float> u_speed = std::nullopt,
                   std::optional<float> u_waveNum = std::nullopt, std::optional<float> u_offY = std::nullopt,
                   std::optional<Rgba> startRgb = std::nullopt, std::optional<Rgba> endRgb = std::nullopt);
    // The mixing shader's colours and a 60-step ramp of `step` from 0 to 1 over changeTime.
    void changeSoupColor(NodeArg node, Rgba startRgb, Rgba endRgb, std::optional<float> strOpacity,
                         std::optional<float> endOpacity, float changeTime);
    // Tints the node from startColor to endColor in round(time / changeTime) steps (0.5 s,
    // 1/60 s), then sets endColor; a changeTime of 0 or less is refused.
    void changeColor(NodeArg node, eng::Color3B startColor, eng::Color3B endColor,
                     std::optional<float> time = std::nullopt, std::optional<float> changeTime = std::nullopt);

    // A PNG photo of the nodes inside rect (screen points) at path; true when it was written.
    bool takeShot(const std::string& path, std::vector<std::shared_ptr<eng::Node>> nodes, eng::Rect rect,
                  std::optional<float> scalePercentage = std::nullopt);
    // The advert banner's place: a blue 575 x 75 box, anchor (0.5, 1), without a parent.
    [[nodiscard]] std::shared_ptr<dv::ColorNode> loadAdvertBar();
    // A 640 x 75 box at the top centre of the layer, shown while IS_AD_ON.
    void loadAdvertising(NodeArg layer);

private:
    void lightedHandCycle(NodeArg node, NodeArg layer, float x, float y, bool light, const char* effect,
                          std::optional<eng::Vec2> swipe);

    using ListReader = std::function<std::vector<eng::Node*>()>;

    static eng::Node* nodeOf(eng::Node* n) { return n; }
    static eng::Node* nodeOf(const NodeArg& n) { return n.get(); }
    template <class T>
    static eng::Node* nodeOf(const std::shared_ptr<T>& p) {
        return p.get();
    }
    template <class T>
    static eng::Node* nodeOf(const std::weak_ptr<T>& w) {
        return w.lock().get();
    }
    template <class List>
    static ListReader reader(std::shared_ptr<List> items) {
        return [items = std::move(items)] {
            std::vector<eng::Node*> out;
            if (items)
                for (const auto& item : *items) out.push_back(nodeOf(item));
            return out;
        };
    }
    template <class T, class U>
    static bool same(const T& a, const U& b, bool deep) {
        if constexpr (requires { *a == *b; }) {
            if (deep) return a && b ? dv::T::isSame(*a, *b) : a == b;
        }
        return a == b;
    }
    [[nodiscard]] static eng::Vec2 worldPointOf(const eng::Node* n);

    void startGuideItems(const void* list, ListReader items, std::optional<float> scaleSize,
                         std::optional<float> time, std::optional<int> index);
    // One cycle of chain `id` over `list`; nothing once that chain has been replaced or stopped.
    void pulseItems(const void* list, uint64_t id, const ListReader& items, std::optional<float> scaleSize,
                    std::optional<float> time, std::optional<int> index);
    void stopChains(const void* list, const std::vector<eng::Node*>& items);
    void stopGuideOf(eng::Node* node);
    void playHintSound();
    void sweep();

    struct Entry {
        eng::Node::Weak node;
        GuideState state;
    };
    std::unordered_map<const eng::Node*, Entry> fields_;
    // The latest gift burst: the action that adds its glow, its particles and its glows.
    eng::ActionHandle createAction;
    eng::Node::Weak giftPNode1, giftPNode2, giftPNode3;
    std::vector<eng::Node::Weak> giftArr;
    // The running pulse chains of openGuideItems, by list.
    struct ItemsChain {
        uint64_t id = 0;
        eng::ActionHandle action;  // the pulse running now
        eng::Node::Weak item;      // the item it runs on
    };
    std::unordered_map<const void*, ItemsChain> chains_;
    uint64_t nextChain_ = 0;
    size_t sweepAt_ = 64;
    GuideState scratch_;
};

// The process-wide helper table.
inline PublicMethod PMethod{};

}  // namespace common
