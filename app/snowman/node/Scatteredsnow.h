#pragma once
// One of the four scattered snow piles that the broom sweeps toward the drift, two strokes
// each. The pile's number names its corner of the drift.
#include <array>

#include "engine/Math.h"
#include "framework/Node.h"

namespace snowman {

class Main;

struct PileRow {
    eng::Vec2 start;
    eng::Vec2 afterSweep1;
    eng::Vec2 afterSweep2;
    // A displacement counts as toward the centre when dx has the sign signX (or is 0) and
    // dy the sign signY (or is 0).
    int signX, signY;
    eng::Vec2 trailOffset;
    bool trailFlipX, trailFlipY;
    eng::Vec2 dustOffset;

    [[nodiscard]] constexpr bool towardCentre(eng::Vec2 d) const {
        return d.x * static_cast<float>(signX) >= 0 && d.y * static_cast<float>(signY) >= 0;
    }
};

// Piles 1 (upper left), 2 (upper right), 3 (lower left), 4 (lower right).
inline constexpr std::array<PileRow, 4> kPiles{{
    {{-138.6f, 130}, {-105, 70}, {-47.6f, 14.3f}, +1, -1, {52.2f, 16}, true, true, {33, -14}},
    {{205, 140}, {116.0f, 78.6f}, {25.8f, 10.4f}, -1, -1, {-21, -13.8f}, false, true, {44.2f, -3}},
    {{-137.6f, -14.5f}, {-75, -10}, {-6.7f, -7.8f}, +1, +1, {-4.7f, -19.1f}, true, false, {18, 12.7f}},
    {{237.1f, -3}, {83.6f, -3.1f}, {-10, -8.5f}, -1, +1, {-51.8f, -3.1f}, false, false, {-33, 7}},
}};

[[nodiscard]] constexpr const PileRow& pileRow(int direction) { return kPiles[static_cast<size_t>(direction - 1)]; }

class Scatteredsnow : public dv::SpriteTouch {
public:
    Scatteredsnow(Main* main, int direction);
    void onRender() override;

    // One sweep toward the drift.
    void cleanIt();
    [[nodiscard]] bool isCanCleaned() const { return _index <= 2 && !_isClean; }

    Main* _main;
    int _direction;
    std::shared_ptr<dv::Sprite> _node;
    int _index = 1;
    bool _isClean = false;
};

}  // namespace snowman
