#pragma once
// The potato to peel: its picture with three skin strips on it. Each strip is a bar anchored
// at its right edge, so that as the peeler runs to the right the strip vanishes from its left.
// The flip turns it over with a jump and shows the skin again for the second side.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "framework/Node.h"
#include "framework/U.h"

namespace warmsoupmake {

class Main;

// Where each strip sits in the potato's frame.
struct PeelStripRow {
    eng::Vec2 offset;
    eng::Vec2 offsetX4;  // with DEVICE_MODEL "x4"
};

inline constexpr std::array<PeelStripRow, 3> kPeelStrips{{
    {{-3.1f, -5}, {-1.6f, -1.2f}},
    {{-2.7f, -3.7f}, {-1.6f, -0.5f}},
    {{-2.7f, -1.1f}, {-1.6f, 0.2f}},
}};

class Peelpotato : public dv::Sprite {
public:
    struct Params {
        Main* main = nullptr;
    };
    explicit Peelpotato(const Params& p);

    void onRender() override;

    // The flip: it turns over with a jump, the strips come back whole and the peeler enters.
    void round();
    // A squash of 0.3 s.
    void shakeself();

    // The bar of strip 1 to 3.
    [[nodiscard]] dv::ProgressBar* skin(int strip) const;

    Main* _main;  // the main layer outlives the potato
    std::array<std::shared_ptr<dv::ProgressBar>, 3> _skins;
};

}  // namespace warmsoupmake
