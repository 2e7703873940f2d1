#pragma once
// The collecting scene's main layer: the meadow with its trees and falling leaves, the nine
// ground leaves on their shuffled spots, the basket with its drop zone, the guides, the count
// of five and the hand-over.
//
//   intro gameStart -> startPlay (basket in, music) -> first guide on one leaf right of
//   300 + X -> first accepted touch: removeGuide (for good) -> every touch end: loadGuide
//   (idle pulse 3 s later) -> fifth fallen leaf lands: loadEncourage -> 3.1 s later
//   "manualskirt" with {}, "fade", 0.5 s, white
//
// The leaves (node/Leaf) read the fields below and report to the layer through its calls.
// Node fields are weak handles or owned children: test them with eng::alive before use.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/Sound.h"

namespace manualcollect {

class Leaf;

// The nine ground spots in their fixed order (x without X_OFFSET).
inline constexpr std::array<eng::Vec2, 9> kSpots{{{201.5f, 304.7f},
                                                  {290.9f, 194.6f},
                                                  {435.7f, 136.1f},
                                                  {424.0f, 281.0f},
                                                  {599.4f, 310.2f},
                                                  {648.6f, 199.2f},
                                                  {613.3f, 77.0f},
                                                  {775.0f, 143.2f},
                                                  {802.6f, 271.4f}}};
// Leaf id by creation index 1 to 9: five fallen leaves, withered leaves 7, 7, 8, the butterfly.
inline constexpr std::array<int, 9> kLeafIds{{1, 2, 3, 4, 5, 7, 7, 8, 9}};

enum class Stage { Built, BasketArriving, FirstGuide, FreePlay, Closing };

class Main : public dv::Layer {
public:
    Main();

    void onRender() override;

    // Called once by the intro when it is over.
    void startPlay();
    // Each accepted touch start of a leaf: every guide goes, and the first-guide locks.
    void removeGuide();
    // Each touch end of a leaf: the idle pulse over the fallen leaves still on the ground.
    void loadGuide();
    // Once, when the fifth fallen leaf has landed in the basket.
    void loadEncourage();

    void loadBg();
    void loadTree();
    void treeBreathe(eng::Node* tree);
    void loadFloatLeaf();
    void loadLeaf();
    void loadDetectMask();
    void loadBasket();
    void loadFirstGuide();

    // A fallen leaf has been judged into the basket: counted in `_collectCount` and taken off
    // `_leafTable`; at five the leaves take no more touches (`_touchLock`).
    void countLeaf(const Leaf* leaf);
    // A fallen leaf has landed in the basket: the first landing with five counted brings the
    // encouragement, once (`_collectLock`).
    void leafLanded();
    // A withered leaf's or the butterfly's remark: the one still speaking is cut off.
    void playLeafVoice(std::string_view id);
    // Until the basket is in, and from the fifth leaf on, no leaf takes a touch.
    [[nodiscard]] bool touchLocked() const { return _touchLock; }
    [[nodiscard]] int collectCount() const { return _collectCount; }
    [[nodiscard]] dv::SoundHandle leafVoice() const { return _leafVoice; }

    [[nodiscard]] Stage stage() const { return _stage; }

    // The fallen leaves not yet collected (shared with the idle pulse chain).
    std::shared_ptr<std::vector<std::weak_ptr<Leaf>>> _leafTable;
    std::vector<std::weak_ptr<Leaf>> _firstGuideTable;
    std::vector<std::weak_ptr<Leaf>> _allLeaf;
    std::shared_ptr<dv::Sprite> _basket;
    std::weak_ptr<eng::Node> _up, _grass, _shadow;
    std::shared_ptr<dv::ColorNode> _detectmask;
    std::optional<eng::ActionHandle> _guideAction;
    // The leaf the first guide points at.
    std::weak_ptr<Leaf> _guidedLeaf;
    std::weak_ptr<dv::ColorNode> _mask;

private:
    bool _touchLock = true;
    int _collectCount = 0;
    bool _collectLock = false;
    dv::SoundHandle _leafVoice = 0;
    Stage _stage = Stage::Built;
    bool _started = false;
};

}  // namespace manualcollect
