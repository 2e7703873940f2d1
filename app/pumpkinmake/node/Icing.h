#pragma once
// One sprinkle. It falls from the bottle's nozzle onto the mould; landing inside a cup's fill
// box it stays on the pie and counts into that cup, otherwise it fades away. A cup that
// reaches the sprinkle stage's _maxnum gets `_hasparticle` and a small star. Once every cup is
// done (isfinish), the sprinkle sends its bottle out: once for the whole scene.
#include <memory>

#include "engine/Math.h"
#include "framework/Node.h"

namespace pumpkinmake {

class Condiments;
class Main;

class Icing : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::weak_ptr<Condiments> parent;
        int bottleid = 1;
        eng::Vec2 pos;
    };
    explicit Icing(const Params& params);

    // How far a sprinkle falls, in screen points.
    static constexpr float kDrop = 70;
    static constexpr float kFallTime = 0.35f;

    void fall();
    // Counts the sprinkle at its landing point.
    void land();

    Main* _layer;  // the main layer outlives the sprinkle
    std::weak_ptr<Condiments> _parent;
    int _bottleid;
    eng::Vec2 _pos;
};

}  // namespace pumpkinmake
