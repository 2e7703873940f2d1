#pragma once
// The making scene's main layer, the hub of its stages. Every stage node lives in the view
// node `_viewNode` (origin at the screen centre lowered by Y_OFFSET), keeps this layer as
// `_main` or `_layer` and calls the operations below by name:
//
//   menu         chooseFinish(id) when a food has landed on the board
//   foods        loadPlate, playPutParticle, loadUI, removeCutpart, initFlavor; the peeler
//                makeFood(4); the cutting kit loadCutFruit and cutOver
//   pot stage    keepRim from the pot; plateGuide, cancelPlateGuide, subsectionEffect(2),
//                stopSubsectionEffect; the soup plate setFlavourIds after its fourth food
//   flavours     isLoadOK when a flavour is done, curflavourFinish(id) when it has left
//   stirring     loadBar when the spoon has arrived; soupFinish when the fire is out;
//                loadMask from the pot in the middle
//
// Node fields are weak handles: test them with eng::alive before use.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/layer/CutFruitLayer.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace warmsoupmake {

class Bar;
class Board;
class Cut;
class Knife;
class Peelpotato;
class Plate;
class Pot;
class Spoon;
class Stove;
class Ui;

// Food ids 1 to 4 (cabbage, corn, meat, potato); flavour ids 1 to 5.
enum class Stage { Start, Menu, Cabbage, Corn, Meat, Peeling, Potato, Pot, Flavour, Stirring, Finish };

class Main : public dv::LayerTouch, public common::CutFruitOwner {
public:
    // The tick button of the flavour stage; `_lock` is set when a third flavour is taken.
    class OkBtn : public common::OkBtnBase {
    public:
        using OkBtnBase::OkBtnBase;
        bool _lock = false;
    };

    Main();

    void onRender() override;
    // Ends the fire sound and tears down a running cutting.
    void onExitTransitionStart() override;

    void createEmptyNode();
    void initView();
    void enterType();

    // ---- foods --------------------------------------------------------------------------
    void readyFood();
    void loadUI(bool isFlavour = false);
    void removeUI();
    void loadBoard();
    void chooseFinish(int chooseId);
    void foodVoice(int id);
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

    // ---- pot, flavours, stirring --------------------------------------------------------
    void initFlavor();
    void loadPot();
    void loadStove();
    void loadSoupPlate();
    void plateGuide();
    void cancelPlateGuide();
    // The fire sound: segment 1 (lighting) or 2 (burning) repeats after the clip's start.
    void subsectionEffect(int index);
    // Lets the fire sound play out to its end.
    void stopSubsectionEffect();
    void isLoadOK();
    void curflavourFinish(int chooseId);
    void loadOkBtn();
    void bindOkTouch(OkBtn* okBtn);
    void loadSpoon();
    void loadBar();
    void soupFinish();
    void loadMask();

    // The ids still to be done (`_curFoods`): the foods 1 to 4 at the start, the five
    // flavours from the flavour stage on; each is taken out when it is done.
    [[nodiscard]] const std::vector<int>& curFoods() const { return _curFoods; }
    // The flavour stage begins: the five flavour ids are to be done.
    void setFlavourIds() { _curFoods = {1, 2, 3, 4, 5}; }
    // Test hook: the ids still to be done, set directly to start a test at a later food.
    void setCurFoodsForTest(std::vector<int> ids) { _curFoods = std::move(ids); }
    // The pot's front rim picture on the view node (`_up`): the pot puts it there when it renders.
    void keepRim(const std::shared_ptr<eng::Node>& up) { _up = up; }
    [[nodiscard]] const std::weak_ptr<eng::Node>& up() const { return _up; }
    // A food plate has left: `_plate` is cleared if it is still that plate.
    void forgetPlate(const eng::Node* plate);
    // A corn kernel stripped onto the view node, kept in `_corns` until the corn is done.
    void keepKernel(std::weak_ptr<eng::Node> kernel) { _corns.push_back(std::move(kernel)); }

    [[nodiscard]] Stage stage() const { return _stage; }

    int _foodIndex = 0;
    std::shared_ptr<dv::Node> _viewNode;
    std::weak_ptr<Ui> _ui;
    std::weak_ptr<Board> _board;
    std::weak_ptr<Plate> _plate;
    eng::Vec2 _platePos;
    std::vector<std::weak_ptr<eng::Node>> _corns;
    std::weak_ptr<Peelpotato> _pellPotato;
    std::weak_ptr<Knife> _knife;
    std::weak_ptr<Cut> _cutFruitLayer;
    std::weak_ptr<Pot> _pot;
    std::weak_ptr<Stove> _stove;
    std::weak_ptr<Plate> _soupPlate;
    eng::Vec2 _soupPlatePos;
    std::weak_ptr<OkBtn> _okBtn;
    std::weak_ptr<Spoon> _spoon;
    std::weak_ptr<Bar> _bar;
    dv::SoundHandle _handle = 0;
    std::weak_ptr<dv::Particle> _particle;
    bool _particleSound = false;
    std::weak_ptr<dv::Particle> _finishParticle;
    std::weak_ptr<dv::ColorNode> _mask;

private:
    // A whole food on the board with the plate beside it; it takes touches 0.5 s later.
    template <class Food>
    void boardFood();
    // Quick starts by quickIndex.
    void quickFood(int id);
    void quickPot(int index);
    void quickFlavour(int index);
    void quickStir(int index);
    void fillPot();

    std::vector<int> _curFoods{1, 2, 3, 4};
    std::weak_ptr<eng::Node> _up;
    Stage _stage = Stage::Start;
};

}  // namespace warmsoupmake
