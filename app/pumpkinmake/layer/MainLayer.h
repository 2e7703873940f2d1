#pragma once
// The batter scene's main layer. It builds the kitchen and the bowl, owns the stages and
// starts the one the scene's parameter names; each node finishes its own gesture and then
// calls the next operation of a stage:
//
//   pieces       pieces().fallPumpkin -> fallOver -> ingredients().plateIn
//   ingredients  each pour: batchingVoice(id); after the third, plateOut(whisk().loadEgg)
//   egg          the egg's eggOut -> whisk().loadAgitator (+ loadProgressBar)
//   whisk        the whisk's moveOut -> whisk().bowlToSide -> filling().loadMould, loadSkinPlate
//   crusts       the fourth crust -> filling().skinPlateOut -> bowlIn
//   pour         the bowl's bowlOut -> filling().mouldToCenter -> sprinkles().loadUI
//   sprinkles    the bottles: guideAction, stopGuideAction; the sprinkles ask isfinish and
//                send their bottle out; the panel's out -> the mould's moveCenter -> "pumpkinoven"
//
// Start stages 2 to 5 (the scene's parameter) skip ahead, see playOrQuick. The stages keep
// weak handles of their nodes and hand them out as live pointers, null once a node is gone.
#include <memory>

#include "app/pumpkinmake/layer/FillingStage.h"
#include "app/pumpkinmake/layer/IngredientsStage.h"
#include "app/pumpkinmake/layer/PiecesStage.h"
#include "app/pumpkinmake/layer/SprinkleStage.h"
#include "app/pumpkinmake/layer/WhiskStage.h"
#include "engine/Node.h"
#include "framework/Node.h"

namespace pumpkinmake {

class Bowl;

using eng::live;

enum class Stage { Kitchen, Pieces, Ingredients, Egg, Whisk, Crusts, Pour, Sprinkles, Finale };

class Main : public dv::LayerTouch {
public:
    Main();

    void onRender() override;

    [[nodiscard]] PiecesStage& pieces() { return _pieces; }
    [[nodiscard]] IngredientsStage& ingredients() { return _ingredients; }
    [[nodiscard]] WhiskStage& whisk() { return _whisk; }
    [[nodiscard]] FillingStage& filling() { return _filling; }
    [[nodiscard]] SprinkleStage& sprinkles() { return _sprinkles; }

    // ---- kitchen and start -------------------------------------------------------------------
    void playOrQuick();
    void loadBg();
    void loadBowl();
    // The mixing bowl, in every stage until it has left after the fourth cup.
    [[nodiscard]] Bowl* bowl() const;

    [[nodiscard]] Stage stage() const { return _stageNow; }
    void markStage(Stage s) { _stageNow = s; }

private:
    // The start stages 1 to 5.
    void startPieces();
    void startIngredients();
    void startEgg();
    void startBatter();
    void startMould();

    int _stage = 1;  // the start stage, read by playOrQuick
    Stage _stageNow = Stage::Kitchen;
    std::weak_ptr<Bowl> _bowl;

    PiecesStage _pieces{*this};
    IngredientsStage _ingredients{*this};
    WhiskStage _whisk{*this};
    FillingStage _filling{*this};
    SprinkleStage _sprinkles{*this};
};

}  // namespace pumpkinmake
