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
// The bath item, towel and egg stages are owned by the layer: bath(), towels() and eggs();
// their pieces change a stage's state only through its calls (m->eggs().takeToBowl()). The
// popup frame and its dim layer, used by both popups, are the layer's.
//
// Node fields are weak handles where the node can go while the layer stays: test them with
// live() before use.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/therma/layer/BathStage.h"
#include "app/therma/layer/EggStage.h"
#include "app/therma/layer/TowelStage.h"
#include "engine/Action.h"
#include "engine/Math.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/P.h"
#include "framework/Sound.h"

namespace therma {

class Main;
class Mom;
class Pobo;
class Popframe;
class SidePobo;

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

    [[nodiscard]] BathStage& bath() { return _bath; }
    [[nodiscard]] TowelStage& towels() { return _towels; }
    [[nodiscard]] EggStage& eggs() { return _eggs; }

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

    // ---- pool colour ------------------------------------------------------------------------
    void changePoolColor(int index, std::optional<float> time = std::nullopt);
    void changeWater(Water* node, eng::Color3B color, std::optional<float> time = std::nullopt);

    // ---- the popup of the towels and of the eggs ----------------------------------------------
    // Opens the popup over the dimmed pool.
    void loadFrame();
    // The open popup, null when none is open.
    [[nodiscard]] Popframe* frame() const;
    // The popup's dim layer, made and faded away by the popup.
    [[nodiscard]] dv::ColorNode* mask() const;
    void setMask(const std::shared_ptr<dv::ColorNode>& dim) { _mask = dim; }

    [[nodiscard]] Stage stage() const { return _phase; }

    // Start stage: 1 the whole play, 2 from the towels, 3 from the hunger talk.
    int _stage = 1;
    std::vector<std::weak_ptr<Tinted>> _personMasks;
    std::vector<std::weak_ptr<Tinted>> _personShadows;
    // The pool colour id, 1 before any bath item: the closing particle is chosen by it.
    int _colorId = 1;

    std::shared_ptr<dv::Node> _emptyNode;
    std::shared_ptr<Water> _water1;
    std::shared_ptr<Water> _water2;
    std::shared_ptr<dv::Sprite> _waterNode;
    std::weak_ptr<SidePobo> _sidePobo;
    std::weak_ptr<Pobo> _pobo;
    std::weak_ptr<Mom> _mom;
    bool _moverOver = false;
    dv::SoundHandle _bgEffect = 0;

private:
    // The stages move the play on.
    friend class TowelStage;
    friend class EggStage;
    void enter(Stage phase) { _phase = phase; }

    BathStage _bath{*this};
    TowelStage _towels{*this};
    EggStage _eggs{*this};
    std::weak_ptr<Popframe> _frame;
    std::weak_ptr<dv::ColorNode> _mask;
    Stage _phase = Stage::Built;
    bool _started = false;
    bool _leaving = false;
};

}  // namespace therma
