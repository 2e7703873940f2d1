#pragma once
// Stand-in for the food plate until the plates land: it slides in and out, bounces, and lays
// nothing out.
#include <memory>
#include <optional>

#include "engine/Action.h"
#include "framework/Node.h"

namespace warmsoupmake {

class Main;

struct PlateParams {
    Main* main = nullptr;
    std::optional<int> id = std::nullopt;
};

class Plate : public dv::SpriteTouch {
public:
    explicit Plate(const PlateParams& p);
    static std::shared_ptr<Plate> create(const PlateParams& p) { return std::make_shared<Plate>(p); }
    void enter();
    void showBlock();
    void leave();
    void plateBounce();
    Main* _main;
    int _id = 0;
    bool _lock = true;
    eng::ActionHandle _bounceAct;
    int _bounces = 0;
    int _shown = 0;
};

}  // namespace warmsoupmake
