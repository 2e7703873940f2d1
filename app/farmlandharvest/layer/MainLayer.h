#pragma once
// The rice harvest's main layer, on the two-screen farm. Its timeline:
//
//   gameStart -> harvesterEnter(true) -> (drag the harvester along row r, ten cuts)
//   -> finishLine: rows 1 and 2 drive off and the next row drives in; after row 3 the layer
//   pans to screen 2 and the harvester drives to the mat -> dumpRice -> enlargeButton (zoom)
//   -> rakeEnter -> (rake until checkFinish) -> rakeOut -> narrowButton + loadSun -> (tap or
//   hold the sun until the bar is full) -> loadFinishPanda -> enterNext -> "riceshelling"
//
// The harvest of the three rows and the end are the layer's own; the spreading (the dump to
// the zoom out) and the drying are stages owned by the layer, spreading() and drying(). The
// rake, the sun and the bar call the stages' operations there; what the nodes and tests read
// (the mat, the rake, the sun, the bar, the grid) are the stages' queries.
// With isSpread the harvest is skipped at render: finishLine runs at once for row 3.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/common/layer/BaseFarmlandLayer.h"
#include "app/farmlandharvest/layer/DryingStage.h"
#include "app/farmlandharvest/layer/SpreadingStage.h"
#include "engine/Action.h"
#include "framework/Node.h"
#include "framework/Sound.h"

namespace farmlandharvest {

class Harvester;
class Rice;

enum class Stage { Building, DriveIn, Harvest, RowExit, Pan, Dump, ZoomIn, Raking, RakeExit, ZoomOut, Drying, Cheer, Passage };

class Main : public common::Farmland {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 10;

    Main();

    void onRender() override;
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override;

    // ---- harvest ------------------------------------------------------------------------
    void loadRice();
    void loadHarvester();
    void harvesterEnter(bool isfirst);
    void carMoveEffect();
    void stopMoveEffect();
    bool isTouchRice();
    void riceBackBreath();
    void finishLine();
    void loadGuide();
    void cancelGuide();

    // ---- the end: the cheer when the rice is dry, then the interstitial -------------------
    void loadFinishPanda();
    void enterNext();

    [[nodiscard]] SpreadingStage& spreading() { return _spreading; }
    [[nodiscard]] DryingStage& drying() { return _drying; }
    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] Harvester* harvester() const;
    // The harvester's home row place: x, and y of row r.
    [[nodiscard]] static float rowY(int row);

    std::shared_ptr<Harvester> _harvester;
    std::array<std::vector<std::shared_ptr<Rice>>, kRows> _rice;
    std::array<std::vector<eng::Vec2>, kRows> _ricePos;
    eng::Vec2 _riceBeginPos{300, 235};
    float _riceDistanceX = 45;
    float _riceDistanceY = 90;
    int _index = 1;
    bool _firstGuide = true;
    std::optional<eng::ActionHandle> _guideHarvester;
    dv::SoundHandle _handle = 0;
    dv::SoundHandle _carEffect = 0;
    dv::SoundHandle _autumnEffect = 0;

private:
    // The stages set the stage they run.
    friend class SpreadingStage;
    friend class DryingStage;
    void setStage(Stage stage) { _stage = stage; }

    Stage _stage = Stage::Building;
    SpreadingStage _spreading{*this};
    DryingStage _drying{*this};
};

}  // namespace farmlandharvest
