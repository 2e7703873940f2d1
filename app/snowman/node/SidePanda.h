#pragma once
// The side-view heroine of the snowman scene: she runs in for the gloves, walks to the
// second screen at every pan and rolls the snowballs there (Rolling.h). Her node origin lies
// `_deviatePos` below and left of her drawn body.
#include <string>

#include "app/common/node/BaseSidePobo.h"
#include "app/snowman/node/Rolling.h"

namespace snowman {

class Main;

struct SidePandaParams {
    Main* main = nullptr;
    eng::Vec2 deviatePos;
};

class SidePanda : public common::BaseSidePobo, public Rolling {
public:
    explicit SidePanda(const SidePandaParams& params);

    // The base's render, then the rolling's ball bone and touch mask.
    void onRender() override;
    void movementHandler(int type, const std::string& clip) override;

    // Runs to her spot on screen 1 in 1 s; the front heroine takes her place and the gloves
    // popup opens.
    void runEnter();
    // Stands at her spot at once; no run, no popup.
    void quickrunEnter();
    // One footstep, chosen at random from four.
    void playWalkEffect();
    void stopWalkEffect();

    Main* _main;
    eng::Vec2 _deviatePos;
};

}  // namespace snowman
