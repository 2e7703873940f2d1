#pragma once
// The batter scene's main layer. It builds the kitchen, owns every node of the play and runs
// the stages; each node finishes its own gesture and then calls the next operation here:
//
//   pieces       fallPumpkin -> fallOver -> plateIn
//   ingredients  each pour: batchingVoice(id); after the third, plateOut(loadEgg)
//   egg          the egg's eggOut -> loadAgitator (+ loadProgressBar)
//   whisk        the whisk's moveOut -> bowlToSide -> loadMould, loadSkinPlate
//   crusts       the fourth crust -> skinPlateOut -> bowlIn
//   pour         the bowl's bowlOut -> mouldToCenter -> loadUI
//   sprinkles    the bottles: guideAction, stopGuideAction; the sprinkles ask isfinish and
//                send their bottle out; the panel's out -> the mould's moveCenter -> "pumpkinoven"
//
// Start stages 2 to 5 (the scene's parameter) skip ahead, see playOrQuick. Node fields are
// weak handles: test them with `live` before use.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace pumpkinmake {

class Agitator;
class Bar;
class Batching;
class Bowl;
class Egg;
class Mould;
class Skin;
class UI;

using eng::live;

enum class Stage { Kitchen, Pieces, Ingredients, Egg, Whisk, Crusts, Pour, Sprinkles, Finale };

class Main : public dv::LayerTouch {
public:
    Main();

    void onRender() override;

    // ---- kitchen and start -------------------------------------------------------------------
    void playOrQuick();
    void loadBg();
    // Endless sway of a hanging spoon about the middle of its top edge.
    void loadBowl();
    void loadPlate();
    void loadNodeInPlate();

    // ---- pieces and ingredients ----------------------------------------------------------------
    void fallPumpkin();
    void loadBlock();
    void fallOver();
    void plateIn();
    // The plate leaves, the bowl goes to the centre; fn runs 1.5 s after the call.
    void plateOut(std::function<void()> fn);
    void bowlToCenter();
    // The voice of an ingredient as it starts to pour, unless another voice is still playing.
    void batchingVoice(int id);

    // ---- egg and whisk -----------------------------------------------------------------------
    void loadEgg();
    void loadAgitator();
    void loadProgressBar();
    void bowlToSide();

    // ---- mould, crusts, pour and sprinkles -------------------------------------------------------
    void loadMould();
    void loadSkinPlate();
    void loadSkin();
    void skinPlateOut();
    void bowlIn();
    void mouldToCenter();
    void loadUI();
    // Every cup holds at least _maxnum sprinkles.
    [[nodiscard]] bool isfinish() const;
    void guideAction();
    void stopGuideAction();

    [[nodiscard]] Stage stage() const { return _stageNow; }
    void markStage(Stage s) { _stageNow = s; }

    int _stage = 1;
    int _addCount = 0;
    int _maxnum = 20;
    int _skinCount = 0;
    bool _isPlateLock = false;
    dv::SoundHandle _batchingVoice = 0;
    eng::ActionHandle _guideAction;
    bool _hasGuideAction = false;  // the outline guide is pending or has fired
    int _condiId = 0;
    // A sprinkle has sent its bottle out: the road to "pumpkinoven" is taken once.
    bool _icingOut = false;

    std::weak_ptr<Bowl> _bowl;
    std::weak_ptr<dv::Sprite> _plate;
    std::shared_ptr<std::vector<std::weak_ptr<Batching>>> _batchings =
        std::make_shared<std::vector<std::weak_ptr<Batching>>>();
    std::weak_ptr<dv::Sprite> _fallplate;
    std::vector<std::weak_ptr<dv::Sprite>> _foodTab;
    std::weak_ptr<dv::Particle> _gasParticle;
    std::weak_ptr<Egg> _egg;
    std::weak_ptr<Agitator> _agitator;
    std::weak_ptr<Bar> _progressBar;
    std::weak_ptr<Mould> _mould;
    std::weak_ptr<dv::Sprite> _skinplate;
    std::shared_ptr<std::vector<std::weak_ptr<Skin>>> _skins = std::make_shared<std::vector<std::weak_ptr<Skin>>>();
    std::weak_ptr<UI> _ui;

private:
    // The start stages 2 to 5.
    void startIngredients();
    void startEgg();
    void startBatter();
    void startMould();

    Stage _stageNow = Stage::Kitchen;
};

}  // namespace pumpkinmake
