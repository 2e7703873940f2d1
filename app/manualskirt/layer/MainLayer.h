#pragma once
// The skirt scene's main layer.
//
//   stage 1/2: the heroine walks in and speaks -> beginManual: the figure in the popup, the
//   popup opens -> stage 1: the leaf bar; three rows filled: the passage (once) -> stage 2:
//   the flower bar (v237154) -> second flower drop: tick button -> tap or fifth spot: finish
//   (once) -> changeSkirt: photo "/autumn/skirt.png", 1.05 s later she wears it, the popup
//   leaves, feedback, two lines -> enterNext: hat hint, iris, 2.3 s later "manualheadwear"
//   stage 3: she wears both photos; iris opens on her head, cheers, 8 s later (L = 4 s)
//   "select" with {id = 9}, "fade", 0.5 s, white
//
// The figure, the items and the heroine (node/) read the fields below and report to the layer
// through its calls.
#include <memory>
#include <string>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace manualskirt {

class Frame;
class Frampobo;
class Pobo;

enum class Stage { WalkIn, PopupOpening, Leaves, Passage, Flowers, Finishing, Wearing, IrisClosing, Finale };

class Main : public dv::Layer {
public:
    Main();

    void onRender() override;

    void loadBg();
    void loadPobo();
    void loadFrame();
    void loadOkBtn();
    void bindOkTouch();
    void okEnter();
    void beginManual();
    void loadPoboInFrame();
    void loadScrollUI(const std::string& kind = "leaf");
    [[nodiscard]] std::vector<std::shared_ptr<common::Item>> getItem(const std::string& kind);
    void scrollviewEnter(const std::string& kind);
    void guideLine(const std::string& kind);
    void nextScrollview(const std::string& kind, float delay = 0.2f);
    void finishFlower();
    void changeSkirt();
    void enterNext();
    void holeViewClose();
    void holeViewOpen(std::function<void()> callback = {});
    void encourage();

    // The popup's dimming mask: the frame keeps it here while it shows, and forgets it when it
    // has faded out.
    void keepMask(const std::shared_ptr<dv::ColorNode>& mask) { _mask = mask; }
    void forgetMask() { _mask.reset(); }
    [[nodiscard]] const std::weak_ptr<dv::ColorNode>& mask() const { return _mask; }
    // A leaf has filled an empty row: counted in `_leafSoundCount`, which picks the row's cue.
    void leafRowFilled() { ++_leafSoundCount; }
    [[nodiscard]] int leafSoundCount() const { return _leafSoundCount; }
    // A flower has been set on a spot: counted in `_flowerCount`; the second brings the tick
    // button (okEnter).
    void flowerPlaced() {
        if (++_flowerCount == 2) okEnter();
    }
    [[nodiscard]] int flowerCount() const { return _flowerCount; }

    [[nodiscard]] Stage stage() const { return _stageNow; }
    [[nodiscard]] static eng::Vec2 barPos();

    int _stage = 1;
    std::shared_ptr<Pobo> _pobo;
    std::shared_ptr<Frame> _frame;
    std::shared_ptr<common::OkBtnBase> _okBtn;
    std::shared_ptr<Frampobo> _framePobo;
    std::shared_ptr<common::Scrollview> _scrollview;
    bool _passage = false;
    bool _finish = false;
    bool _photoTaken = false;

private:
    // The finish of the flower stage, once.
    void finishOnce(bool fromFifthSpot);
    int _flowerCount = 0;
    int _leafSoundCount = 0;
    std::weak_ptr<dv::ColorNode> _mask;
    Stage _stageNow = Stage::WalkIn;
};

}  // namespace manualskirt
