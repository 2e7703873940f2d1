#pragma once
// The main layer's opening of start stage 1: the plate of steamed pieces comes in over the
// bowl and tips, the pieces jump into the bowl one by one (the fifth first) while the steam
// rises, the plate leaves and the ingredient plate comes in. The main layer owns it:
//
//   m->pieces().fallPumpkin();
#include <memory>
#include <vector>

#include "framework/Node.h"
#include "framework/P.h"

namespace pumpkinmake {

class Main;

class PiecesStage {
public:
    explicit PiecesStage(Main& main) : main_(main) {}
    PiecesStage(const PiecesStage&) = delete;
    PiecesStage& operator=(const PiecesStage&) = delete;

    void fallPumpkin();
    // The plate of steamed pieces, off screen at the left.
    void loadBlock();
    // The plate of pieces leaves, the bowl goes home and the ingredient plate comes.
    void fallOver();
    // The steam over the bowl, if there is any, stops emitting and goes 3 s later.
    void stopSteam();

    // The plate of steamed pieces until it has left; null on the start stages 2 to 5.
    [[nodiscard]] dv::Sprite* fallplate() const;
    // The steam over the bowl (`_gasParticle`), from the tilt of the plate until it has gone.
    [[nodiscard]] dv::Particle* steam() const;

private:
    Main& main() { return main_; }

    Main& main_;
    std::weak_ptr<dv::Sprite> _fallplate;
    std::vector<std::weak_ptr<dv::Sprite>> _foodTab;
    std::weak_ptr<dv::Particle> _gasParticle;
};

}  // namespace pumpkinmake
