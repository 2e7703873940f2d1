#pragma once
// The serving scene's main layer: the winter room with its window, the heroines' entrance
// after the intro, and on the second visit the serving: three ladles of soup into the bowl,
// then four spoonfuls fed to the seated heroine.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/P.h"

namespace warmsoup {

class Bowl;
class FrontPanda;
class Pot;
class SidePanda;
class Spoon;
class Spoonmini;

class Main : public dv::LayerTouch {
public:
    Main();

    void onRender() override;
    void onExitTransitionStart() override {}
    void onDestructor() override;

    void createEmptyNode();
    void initView();
    void loadWindow();
    void createSidePanda();
    void createFrontPanda();

    // ---- serving ------------------------------------------------------------------------
    void loadSitPanda();
    void loadPot();
    void loadSpoon();
    void loadBowl();
    void quickLoadBowl();
    void loadSpoonmini();
    // After the third pour: pot, rim and ladle leave.
    void stuffOver();
    // The bowl to the middle and the view back out; then the small spoon.
    void bowlMiddle();
    void spoonGuide();
    void cancelSpoonGuide();
    void spoonminiGuide();
    void cancelSpoonminiGuide();

    // The layer's scale while serving, and the divisor of the small spoon's drag.
    float _initScale = 1.3f;
    // The zoomed scale while ladling, and the divisor of the ladle's drag.
    float _scale = 1;
    std::shared_ptr<dv::Node> _viewNode;
    std::string _season;
    std::shared_ptr<dv::Particle> _windowParticle;
    std::shared_ptr<SidePanda> _sidePobo;
    std::shared_ptr<FrontPanda> _frontPobo;

    std::shared_ptr<FrontPanda> _sitPobo;
    eng::Vec2 _potPos;
    std::shared_ptr<Pot> _pot;
    std::shared_ptr<dv::Sprite> _up;
    std::shared_ptr<Spoon> _spoon;
    eng::Vec2 _bowlPos;
    std::shared_ptr<Bowl> _bowl;
    std::shared_ptr<dv::Sprite> _bowlUp;
    std::shared_ptr<Spoonmini> _spoonMini;

private:
    void serve(bool eatOnly);
};

}  // namespace warmsoup
