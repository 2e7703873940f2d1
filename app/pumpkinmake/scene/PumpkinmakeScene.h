#pragma once
// "pumpkinmake", the batter and pie scene of the pumpkin dish: the steamed pieces go into a
// bowl with milk, flour, sugar and an egg, the batter is whisked and poured into a pie mould
// with four crusts, the pies get their sprinkles; then the scene enters "pumpkinoven". The
// module enters it without parameters; {stage = 2..5} starts at a later stage (any other
// value builds the kitchen only).
#include <string>
#include <vector>

#include "framework/Params.h"
#include "framework/Scene.h"

namespace pumpkinmake {

class Pumpkinmake : public dv::Scene {
public:
    explicit Pumpkinmake(const dv::Params& params);

    // The back key acts as the back button.
    void onKeypadBackHandler() override;
    [[nodiscard]] std::vector<std::string> getLayerNames() const override { return {"main", "button"}; }

    int _stage = 1;
};

}  // namespace pumpkinmake
