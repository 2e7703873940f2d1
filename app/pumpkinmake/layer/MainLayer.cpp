/*
 * Builds the kitchen, then enters the play at the stage number read from the scene. Each start
 * method puts the bowl into the state its stage expects and hands over to one of the stage
 * objects, which carry the play on from there. The later starts go through plateOut() even though
 * the plate was never brought in, because it also moves the bowl to the centre and delays the next
 * step.
 */
#include "app/pumpkinmake/layer/MainLayer.h"

#include <array>

#include "app/common/constant/Screen.h"
#include "app/common/node/Breath.h"
#include "app/pumpkinmake/node/Bowl.h"
#include "app/pumpkinmake/node/Mould.h"
#include "app/pumpkinmake/scene/PumpkinmakeScene.h"
#include "framework/D.h"
#include "framework/U.h"

namespace pumpkinmake {

using namespace dv;

Main::Main() {
    setClassName("Main");
    // With any other kind of scene the cast gives null and `_stage` keeps its initial value.
    if (auto* scene = dynamic_cast<Pumpkinmake*>(getScene())) _stage = scene->_stage;
}

void Main::onRender() {
    LayerTouch::onRender();
    loadBg();
    // The bowl and the plate with its ingredients must exist before playOrQuick(), as the start
    // methods use them at once.
    loadBowl();
    _ingredients.loadPlate();
    _ingredients.loadNodeInPlate();
    playOrQuick();
}

Bowl* Main::bowl() const { return live(_bowl); }

void Main::playOrQuick() {
    struct StartStage {
        int stage;
        void (Main::*start)();
    };
    static constexpr std::array<StartStage, 5> kStarts{{
        {1, &Main::startPieces},
        {2, &Main::startIngredients},
        {3, &Main::startEgg},
        {4, &Main::startBatter},
        {5, &Main::startMould},
    }};
    // The stage numbers differ, so at most one row runs; a number outside 1 to 5 starts nothing.
    for (const auto& row : kStarts)
        if (row.stage == _stage) (this->*row.start)();
}

void Main::startPieces() { _pieces.fallPumpkin(); }

void Main::startIngredients() {
    // Adds directly what the child would have poured, so the ingredient stage's count stays at 0.
    if (Bowl* b = bowl()) {
        b->addFlour();
        b->addMilk();
        b->addSugar();
    }
    _ingredients.plateOut([this] { _whisk.loadEgg(); });
}

void Main::startEgg() {
    if (Bowl* b = bowl()) {
        b->addEgg();
        b->addFlour();
        b->addMilk();
        b->addSugar();
    }
    _ingredients.plateOut([this] { _whisk.loadAgitator(); });
}

void Main::startBatter() {
    _ingredients.plateOut([this] {
        if (Bowl* b = bowl()) {
            b->loadStir();
            b->stir(4);
        }
        // Leaves the stirred batter in view for half a second, about 2 s after the start.
        performWithDelay([this] { _whisk.bowlToSide(); }, 0.5f);
    });
}

void Main::startMould() {
    _ingredients.plateOut([this] {
        // Has to come first: mould() finds nothing until it has run. The four cups, ids 1 to 4,
        // are then filled without laying crusts.
        _filling.loadMould();
        if (Mould* mould = _filling.mould())
            for (int id = 1; id <= 4; ++id) mould->full(id);
        if (Bowl* b = bowl()) b->bowlOut();
    });
}

// ---- kitchen ------------------------------------------------------------------------------------

void Main::loadBg() {
    const float s = common::BG();
    auto wall = U::loadBg("pumpkinhandle/bg/1.png", s);
    wall->to(this, -2).py(390.5f);
    wall->bindTouch();
    U::loadBg("pumpkinhandle/bg/2.png", s)->to(this, -1).py(-24.4f);

    // The window, the hook and its spoons hang on the wall, in the wall's own points.
    const float w = wall->cw(), h = wall->ch();
    D::img("pumpkinhandle/bg/4.png")->to(wall, 0).p(w / 2 + 150, h * 0.62f);
    const eng::Vec2 hook{w / 2 - 250, h * 0.72f};
    D::img("pumpkinhandle/bg/part/2.png")->to(wall, 0).p(hook + eng::Vec2{4, -6});
    D::img("pumpkinhandle/bg/part/5.png")->to(wall, 2).p(hook);
    D::img("pumpkinhandle/bg/part/6.png")->to(wall, 0).p(hook + eng::Vec2{0, -70});
    // The spoons hang 30 to either side of the hook and 55 below it. Their order 1 puts them
    // behind the piece drawn at the hook's point (2) and in front of the other parts (0).
    for (auto [file, dx] : {std::pair{"pumpkinhandle/bg/part/7.png", -30.0f}, {"pumpkinhandle/bg/part/8.png", 30.0f}}) {
        auto spoon = D::img(file);
        spoon->to(wall, 1).p(hook.x + dx, hook.y - 55);
        common::brethNode(spoon.get());
    }
}

void Main::loadBowl() {
    auto b = std::make_shared<Bowl>(Bowl::Params{.layer = this, .image = "pumpkinmake/bowl.png"});
    b->to(this, 5).p(291.7f + common::X(), 170.2f);
    // Read back after placing, so the home includes the X offset.
    b->_iniP = b->p();
    _bowl = b;
}

}  // namespace pumpkinmake
