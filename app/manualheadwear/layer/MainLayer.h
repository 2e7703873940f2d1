#pragma once
// The headband scene's main layer.
//
//   render: iris opens on the model (2.5 s) -> 1 s: the plate with the two rattans
//   -> both rattans on the model: twine (0.7 s) -> plate out, the room zooms 1.3
//   -> the leaf bar (free 1.8 s after its preview) -> third decorated spot: tick button
//   -> tick tapped, or fifth spot: finish (once) -> the bar leaves -> photo
//   "/autumn/rattan.png" -> zoom back, iris closes 40 below the band -> 2.35 s after the
//   photo "manualskirt" with {stage = 3}, no transition
//
// The rattans, the band and the bar's leaves (node/) read the fields below; a rattan that has
// landed on the model reports it (rattanOnModel).
#include <memory>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"

namespace manualheadwear {

class Rattan;
class Twinerattan;

enum class Stage { Opening, Rattans, Twine, Zoom, Bar, Leaves, Finishing, Photo };

class Main : public dv::Layer {
public:
    Main();

    void onRender() override;

    void loadBg();
    void loadOkBtn();
    void bindOkTouch();
    void loadModel();
    void loadDetectMask();
    void beginManual();
    void loadPlate();
    void loadRattan();
    void firstGuide();
    void modelShake();
    void twine();
    // A rattan has landed on the model: counted in `_rattanCount` and taken off the guided
    // rattans; the second brings the twine, the first leaves the pulse on the other one.
    void rattanOnModel(const Rattan* rattan);
    [[nodiscard]] int rattanCount() const { return _rattanCount; }
    void plateOut();
    void scaleModel();
    void loadScrollUI();
    void scrollviewEnter();
    void okEnter();
    void finishLeaf();
    // The finish, run once: from the fifth spot (the tick leaves without its action) or the tap.
    void finish(bool fromFifthSpot);
    void takeshot();

    [[nodiscard]] Stage stage() const { return _stageNow; }
    // The bar's resting place.
    [[nodiscard]] static eng::Vec2 barPos();

    int _stage = 1;
    bool _rattanLock = true;
    std::shared_ptr<dv::Node> _emptyNode;
    std::shared_ptr<dv::Sprite> _model;
    std::vector<std::shared_ptr<dv::Sprite>> _lines;  // the model's two dashed lines
    std::shared_ptr<Twinerattan> _twinerattan;
    std::shared_ptr<dv::Sprite> _plate;
    std::vector<std::weak_ptr<Rattan>> _rattans;
    std::shared_ptr<std::vector<std::weak_ptr<Rattan>>> _guiderattans;
    std::shared_ptr<dv::ColorNode> _rattanmask;
    std::shared_ptr<common::OkBtnBase> _okBtn;
    std::shared_ptr<common::Scrollview> _scrollview;
    bool _finish = false;
    // Whether the band's photo was written.
    bool _photoTaken = false;

private:
    int _rattanCount = 0;
    Stage _stageNow = Stage::Opening;
};

}  // namespace manualheadwear
