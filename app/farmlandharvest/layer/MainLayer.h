#pragma once
// The rice harvest's main layer, on the two-screen farm. Its timeline:
//
//   gameStart -> harvesterEnter(true) -> (drag the harvester along row r, ten cuts)
//   -> finishLine: rows 1 and 2 drive off and the next row drives in; after row 3 the layer
//   pans to screen 2 and the harvester drives to the mat -> dumpRice -> enlargeButton (zoom)
//   -> rakeEnter -> (rake until checkFinish) -> rakeOut -> narrowButton + loadSun -> (tap or
//   hold the sun until the bar is full) -> loadFinishPanda -> enterNext -> "riceshelling"
//
// With isSpread the harvest is skipped at render: finishLine runs at once for row 3.
// Node fields are weak handles: test them with eng::alive before use.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/common/layer/BaseFarmlandLayer.h"
#include "engine/Action.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace farmlandharvest {

class Bar;
class Harvester;
class Rake;
class Rice;
class Sunsprite;
class TextureSprite;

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

    // ---- spreading -----------------------------------------------------------------------
    void loadGrassmat();
    void loadRake();
    void getStrokePoint();
    void dumpRice();
    void enlargeButton();
    void rakeEnter();
    void pullRice();
    void collisionDetection();
    // True (once) when more than `threshold` of the grid is reached: the rest is stamped and
    // the stage ends.
    bool checkFinish(double threshold = 0.75);
    void loadRakeGuide();
    void cancelRakeGuide();
    void rakeShake();
    void closeRakeShake();
    void spreadParticleShow();
    void rakeOut();
    void narrowButton();

    // ---- drying and end -----------------------------------------------------------------
    void loadSun();
    void loadProgressBar();
    void loadGuideSun();
    void cancelGuideSun();
    void sunParticleShow();
    void hideSunParticle();
    void dryParticleShow();
    void hideDryParticle();
    void finishParticleShow();
    void loadFinishPanda();
    void enterNext();

    // The coverage grid: 11 columns of 6, x from O + 210 + X in steps of 52.5, y from 230 + Y
    // down in steps of 34; a point counts when the rake's head comes within 17.
    static constexpr int kGridColumns = 11, kGridRows = 6;
    static constexpr float kGridReach = 17;
    // The rake's head relative to its position.
    static constexpr eng::Vec2 kRakeHead{-50, 50};
    static constexpr float kZoom = 1.3f;

    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] Harvester* harvester() const;
    [[nodiscard]] TextureSprite* grassmat() const;
    [[nodiscard]] Rake* rakeNode() const;
    [[nodiscard]] Sunsprite* sunNode() const;
    [[nodiscard]] Bar* progressBar() const;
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

    std::weak_ptr<TextureSprite> _grassmat;
    std::weak_ptr<dv::Sprite> _grassmatRice;
    std::weak_ptr<dv::Sprite> _dottedFrame;
    std::weak_ptr<Rake> _rakeNode;
    std::weak_ptr<Sunsprite> _sunNode;
    std::weak_ptr<Bar> _progressBar;
    std::vector<eng::Vec2> _strokePoint;
    int _totalPoints = 0;
    int _count = 0;
    double _ratio = 0;
    std::optional<eng::ActionHandle> _guideRake, _frameGuide;
    std::optional<eng::ActionHandle> _guideSun;
    std::optional<eng::ActionHandle> _rakeShakeAct;
    std::weak_ptr<dv::Particle> _spreadParticle, _sunPticle, _dryParticle, _finishParticle;

private:
    Stage _stage = Stage::Building;
};

}  // namespace farmlandharvest
