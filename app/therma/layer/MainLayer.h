#pragma once
// The hot spring's main layer: the pool under a snowy wall, the three characters and the hub
// of the stages. Every piece of the play keeps this layer as a weak handle and calls the
// operations below by name:
//
//   intro gameStart -> startPlay: the side heroine runs in and jumps, the front heroine
//   surfaces, the mother walks in and jumps -> screenMove (pan; the wait of the safety line)
//   -> quick, by the start stage:
//     1  loadUI: one bath item into the pool (changePoolColor) -> toBeWarm
//     2  toBeWarm -> 3 s -> loadTowelFrame: two towels folded -> towelFinish
//     3  hungry: the mother's suggestion -> loadEggFrame: two eggs cracked and seasoned
//   -> eggPopOut: the eggs fly to the mouths -> eating -> eatFinish -> enterNext ("select")
//
// Node fields are weak handles where the node can go while the layer stays: test them with
// live() before use.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace therma {

class Egg;
class Main;
class Mom;
class Pobo;
class Popframe;
class SidePobo;
class Towel;
class UI;

using eng::live;

// What a piece of the scene keeps of the main layer.
class MainRef {
public:
    MainRef() = default;
    explicit MainRef(Main* main);
    // The main layer, or null once it has gone.
    [[nodiscard]] Main* get() const;
    Main* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<eng::Node> main_;
};

// A picture tinted with the pool colour (a body mask or a water shadow); it remembers the
// tint it was given first, from which the pool colour change starts.
class Tinted : public dv::Sprite {
public:
    Tinted(const std::string& file, eng::Color3B color);
    eng::Color3B _startColor;
};

// One of the two water pictures with the wave shader; it keeps the shader's last colour.
class Water : public dv::Sprite {
public:
    explicit Water(const std::string& file) : Sprite(file) { setClassName("Water"); }
    common::Rgba _startRgb;
    std::optional<common::Rgba> _endRgb;
};

// Where the play is, for tests and the monkey.
enum class Stage { Built, Arrival, Pan, BathItem, Towels, Hunger, Eggs, Eating, Closing, Leaving, Rest };

class Main : public dv::Layer {
public:
    // Pool colours by colour id 1 (petals), 2 (herbs), 3 (milk): channels 0 to 255.
    struct PoolColor {
        eng::Color3B water1;  // water picture 1 and the shadows
        eng::Color3B water2;  // water picture 2 and the body masks
    };
    static constexpr std::array<PoolColor, 3> kPoolColors{{
        {{255, 222, 234}, {255, 196, 218}},
        {{244, 227, 188}, {236, 204, 135}},
        {{147, 223, 255}, {191, 235, 255}},
    }};
    static constexpr eng::Color3B kWater1{80, 195, 255};
    static constexpr eng::Color3B kWater2{104, 211, 255};

    Main();

    void onRender() override;
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override;

    // ---- the scene and the arrival ------------------------------------------------------
    void loadScenery();
    void loadWater();
    void loadTrees();
    void loadSnowAndSteam();
    void loadCharacters();
    // The intro is over: the side heroine runs in. Only the first call counts.
    void startPlay();
    void playWalkEffect();
    // The body mask of the heroine (_id 1) or the mother (_id 2), at z (20 when none).
    std::shared_ptr<Tinted> loadPersonMask(eng::Node* person, std::optional<int> z = std::nullopt);
    void loadshadow(eng::Node* mask);
    void screenMove();
    void quick();
    [[nodiscard]] bool isLoadAd();

    // ---- between the stages ---------------------------------------------------------------
    void toBeWarm();
    void loadStandbyAction();
    void stopStandbyAction();
    void towelFinish();
    void hungry();
    void eatFinish();
    void enterNext();

    // ---- bath items and pool colour -------------------------------------------------------
    void loadUI();
    void loadDetectMask();
    void removeUI();
    void changePoolColor(int index, std::optional<float> time = std::nullopt);
    void changeWater(Water* node, eng::Color3B color, std::optional<float> time = std::nullopt);

    // ---- towels ----------------------------------------------------------------------------
    void loadFrame();
    void loadTowelFrame();
    void loadTowel();
    void nextTowel();
    void towelToPerson();

    // ---- eggs ------------------------------------------------------------------------------
    // Opens the egg popup; only the first call counts.
    void loadEggFrame();
    void loadBowl();
    void loadPocket();
    void loadEggs();
    void guideSieve();
    void removeGuideSieve();
    void guideEggKnock();
    void removeGuideKnock();
    void sieveFeedBack();
    void sieveOut();
    void bowlFeedback();
    void bowlOutIn();
    void loadSoysauce();
    void bowlAddSoy();
    void eggPopOut();
    void reloadPobo();

    [[nodiscard]] Stage stage() const { return _phase; }
    // How many times each popup has been asked to open.
    int _towelFrameCount = 0;
    int _eggFrameCount = 0;

    // Start stage: 1 the whole play, 2 from the towels, 3 from the hunger talk.
    int _stage = 1;
    std::vector<std::weak_ptr<Tinted>> _personMasks;
    std::vector<std::weak_ptr<Tinted>> _personShadows;
    std::vector<std::weak_ptr<Towel>> _towelTable;
    bool _towelFrameLock = true;
    int _eggcount = 0;
    int _eggFinishcount = 0;
    std::vector<std::weak_ptr<Egg>> _bowlEgg;
    // Set while a finger holds an egg taken from the sieve: one at a time.
    bool _eggHeld = false;
    int _colorId = 1;

    std::shared_ptr<dv::Node> _emptyNode;
    std::shared_ptr<Water> _water1;
    std::shared_ptr<Water> _water2;
    std::shared_ptr<dv::Sprite> _waterNode;
    std::weak_ptr<dv::Particle> _snow;
    std::weak_ptr<dv::Particle> _steam;
    std::weak_ptr<SidePobo> _sidePobo;
    std::weak_ptr<Pobo> _pobo;
    std::weak_ptr<Mom> _mom;
    bool _moverOver = false;
    dv::SoundHandle _bgEffect = 0;

    std::weak_ptr<UI> _ui;
    bool _uiLock = false;
    std::weak_ptr<dv::ColorNode> _detectmask;
    bool _flowerEffect = false;

    std::weak_ptr<Popframe> _frame;
    std::weak_ptr<Towel> _towel;
    // The popup's dim layer.
    std::weak_ptr<dv::ColorNode> _mask;
    std::weak_ptr<dv::Sprite> _bowl;
    std::weak_ptr<dv::Sprite> _sieve;
    std::weak_ptr<dv::Particle> _pocketParticle;
    std::optional<eng::ActionHandle> _guideSieveAction;
    std::optional<eng::ActionHandle> _guideKnockAction;
    int _prerandom = 0;
    std::weak_ptr<Tinted> _poboMask;
    std::weak_ptr<Tinted> _momMask;
    dv::SoundHandle _paticleEffect = 0;

private:
    Stage _phase = Stage::Built;
    bool _started = false;
    bool _leaving = false;
};

}  // namespace therma
