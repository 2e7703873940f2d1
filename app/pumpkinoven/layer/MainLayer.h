#pragma once
// The oven scene's main layer. The timeline:
//
//   0.5 s      cook: the door opens, the pies bake 3 s (lamps, glow, the oven wobbles), the
//              door closes; 5.1 s after the start the oven gives way to the living room
//   room       bgm23708; the heroine reacts to the pies ("fpb_ngpjx"), then scaleIn zooms on
//              her and the feeding starts (openGuide unlocks the slices)
//   feeding    four slices dragged into her mouth; after the fourth, "fpb_zz4"
//   the end    scaleBack, her closing line to bgm23710, and enterNext: "select" {id = 8}
//
// Node fields are weak handles: test them with `live` before use.
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "framework/ColorNode.h"
#include "framework/Node.h"
#include "framework/P.h"

namespace pumpkinoven {

class Cookie;
class Pobo;

using eng::live;

enum class Stage { Building, Baking, Room, Zoom, Feeding, Finish };

class Main : public dv::LayerTouch {
public:
    Main();

    void onRender() override;
    void onExitTransitionStart() override {}

    void loadBg();
    void loadOven();
    void loadRenderOtherwise();
    void loadNewBg();
    void loadWindow();
    void loadPobo();
    void loadDetectMask();
    void loadPlate();

    void cook();
    void changeCookie();
    void maskLight();
    void nodeShake(eng::Node* node);
    void changeBg();

    void scaleIn();
    void scaleBack();
    void openGuide();
    void stopGuide();
    void enterNext();

    // A cookie has been fed: counts it in `_eatTime`; the fourth ends the feeding (`_isfinish`)
    // and stops the guide.
    void cookieEaten();
    [[nodiscard]] bool isFinish() const { return _isfinish; }

    [[nodiscard]] Stage stage() const { return _isfinish ? Stage::Finish : _stageNow; }

    bool _cookiesLock = true;
    bool _hadAd = true;
    eng::ActionHandle _guideCookie;
    std::weak_ptr<dv::Sprite> _bg, _oven;
    std::weak_ptr<dv::Sprite> _door, _mould, _mould2, _mask, _button;
    std::vector<std::weak_ptr<dv::Sprite>> _lights;
    std::weak_ptr<dv::Particle> _particle;
    std::shared_ptr<dv::Node> _emptyNode;
    std::string _season = "autumn";
    std::weak_ptr<Pobo> _pobo;
    std::weak_ptr<dv::ColorNode> _detectmask;
    std::weak_ptr<dv::Sprite> _helpnode;
    std::weak_ptr<dv::Sprite> _plate;
    std::vector<std::weak_ptr<Cookie>> _cookies;

private:
    int _eatTime = 0;
    bool _isfinish = false;
    Stage _stageNow = Stage::Building;
};

}  // namespace pumpkinoven
