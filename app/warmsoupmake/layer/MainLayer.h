#pragma once
// Stand-in for the making scene's main layer until the hub lands: the food stages' operations
// only (menu, board, plate, peeling, cutting), enough for the stage nodes to run.
#include <memory>
#include <vector>

#include "app/common/layer/CutFruitLayer.h"
#include "engine/Math.h"
#include "engine/nodes/MotionStreak.h"
#include "framework/Node.h"
#include "framework/Scene.h"

namespace warmsoupmake {

class Board;
class Cut;
class Knife;
class Peelpotato;
class Plate;
class Ui;

class Warmsoupmake : public dv::Scene {
public:
    explicit Warmsoupmake(const dv::Params& p);
    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main"}; }
    std::optional<int> _quickIndex;
};

class Main : public dv::LayerTouch, public common::CutFruitOwner {
public:
    Main();
    void onRender() override;
    void onExitTransitionStart() override { removeCutpart(); }

    void createEmptyNode();
    void enterType();
    void readyFood();
    void loadUI(bool isFlavour = false);
    void removeUI();
    void loadBoard();
    void chooseFinish(int chooseId);
    void makeFood(int chooseId);
    void loadPlate();
    void playPutParticle();
    void loadSteak();
    void loadCutLayer(int count);
    std::shared_ptr<eng::Node> loadCutFruit() override;
    std::shared_ptr<eng::Node> loadCutmeat();
    std::shared_ptr<eng::Node> loadCutpotato();
    void cutOver() override;
    void removeCutpart();
    void initFlavor();

    std::vector<int> _curFoods{1, 2, 3, 4};
    int _foodIndex = 0;
    std::shared_ptr<dv::Node> _viewNode;
    std::shared_ptr<Ui> _ui;
    std::shared_ptr<Board> _board;
    std::shared_ptr<Plate> _plate;
    eng::Vec2 _platePos;
    std::vector<std::shared_ptr<eng::Node>> _corns;
    std::shared_ptr<Peelpotato> _pellPotato;
    std::shared_ptr<Knife> _knife;
    std::shared_ptr<Cut> _cutFruitLayer;
    bool _particle = false, _particleSound = false;
    int _flavorStages = 0;  // initFlavor calls
};

}  // namespace warmsoupmake
