#pragma once
// The main layer's part in the spreading on screen 2: the straw mat, the dump of the rice and
// the harvester's exit, the zoom in and the rake's entry, the coverage grid under the rake's
// head and its completion, the rake guide and the squash of the rake's head, the rake's exit
// and the zoom out that hands over to the drying. The rake's own part is in node/Rake.h, the
// mat's in node/TextureSprite.h. The main layer owns it; the rake calls its operations
// (m->spreading().checkFinish()) and the rake and the tests ask it there:
//
//   if (TextureSprite* mat = m->spreading().grassmat()) mat->eraseTexture(point);
//
// Node handles are weak: the queries answer null once a node is gone.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/P.h"

namespace farmlandharvest {

class Main;
class Rake;
class TextureSprite;

class SpreadingStage {
public:
    // The coverage grid: 11 columns of 6, x from O + 210 + X in steps of 52.5, y from 230 + Y
    // down in steps of 34; a point counts when the rake's head comes within 17.
    static constexpr int kGridColumns = 11, kGridRows = 6;
    static constexpr float kGridReach = 17;
    // The rake's head relative to its position.
    static constexpr eng::Vec2 kRakeHead{-50, 50};
    // The zoom of the layer while the rake works.
    static constexpr float kZoom = 1.3f;

    explicit SpreadingStage(Main& main) : main_(main) {}
    SpreadingStage(const SpreadingStage&) = delete;
    SpreadingStage& operator=(const SpreadingStage&) = delete;

    // Built when the layer renders: the paintable mat and the two grass tufts of screen 1.
    void loadGrassmat();
    // Called when the harvester reaches the dumping point, in this order.
    void loadRake();
    void getStrokePoint();
    void dumpRice();
    // The zoom in, then the rake's entry, which unlocks it.
    void enlargeButton();
    void rakeEnter();

    // ---- asked by the rake, through the main layer ----------------------------------------
    // The heap spreads over the mat (the rake's first touch).
    void pullRice();
    // Counts and removes the grid points within reach of the rake's head.
    void collisionDetection();
    // True (once) when more than `threshold` of the grid is reached: the rest is stamped and
    // the stage ends.
    bool checkFinish(double threshold = 0.75);
    void loadRakeGuide();
    void cancelRakeGuide();
    void rakeShake();
    void closeRakeShake();

    void spreadParticleShow();
    // The rake's exit, then the zoom out, which starts the drying.
    void rakeOut();
    void narrowButton();

    // ---- what shows ----------------------------------------------------------------------
    [[nodiscard]] TextureSprite* grassmat() const;
    [[nodiscard]] Rake* rakeNode() const;
    // The heap on the mat and the dotted outline of the area to rake, from the dump on.
    [[nodiscard]] dv::Sprite* grassmatRice() const;
    [[nodiscard]] dv::Sprite* dottedFrame() const;
    // The grid points not yet reached, column by column, each column from the top down.
    [[nodiscard]] const std::vector<eng::Vec2>& strokePoint() const { return _strokePoint; }
    [[nodiscard]] int totalPoints() const { return _totalPoints; }
    // Grid points reached so far, and their share of the grid.
    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] double ratio() const { return _ratio; }

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<TextureSprite> _grassmat;
    std::weak_ptr<dv::Sprite> _grassmatRice;
    std::weak_ptr<dv::Sprite> _dottedFrame;
    std::weak_ptr<Rake> _rakeNode;
    std::vector<eng::Vec2> _strokePoint;
    int _totalPoints = 0;
    int _count = 0;
    double _ratio = 0;
    std::optional<eng::ActionHandle> _guideRake, _frameGuide;
    std::optional<eng::ActionHandle> _rakeShakeAct;
    std::weak_ptr<dv::Particle> _spreadParticle;
};

}  // namespace farmlandharvest
