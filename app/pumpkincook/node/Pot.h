#pragma once
// The steamer pot: bubbles, the lid and its rattles, water drops under the lid, rising puffs
// and steam, driven by the cooking timer of the main layer. At the finish the lid flies off
// and the plate's centre show starts.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "framework/Node.h"
#include "framework/A.h"
#include "framework/P.h"

namespace pumpkincook {

class Main;

// One bubble picture of the pot.
struct BubbleRow {
    const char* folder;
    eng::Vec2 place;  // in the pot
    int z;
    int frames;
    float seconds;  // per frame
    float wait;     // before each loop
};
inline constexpr std::array<BubbleRow, 5> kBubbles{{
    {"pumpkincook/bubbles/1/", {221.1f, 175.3f}, 0, 4, 0.1f, 0},
    {"pumpkincook/bubbles/2/", {100.0f, 184.4f}, 2, 5, 0.15f, 0.2f},
    {"pumpkincook/bubbles/2/", {120.4f, 201.0f}, 2, 5, 0.15f, 0.2f},
    {"pumpkincook/bubbles/2/", {278.6f, 222.9f}, 2, 5, 0.15f, 0.2f},
    {"pumpkincook/bubbles/3/", {218.3f, 153.3f}, 0, 5, 0.1f, 0},
}};

// The puffs, cycling left, middle, right: where each rises from (in the pot) and its drift.
struct PuffRow {
    eng::Vec2 from;
    eng::Vec2 drift;
};
inline constexpr std::array<PuffRow, 3> kPuffs{{
    {{120, 160}, {-150, 350}},
    {{214, 150}, {0, 350}},
    {{295, 175}, {150, 350}},
}};

class Pot : public dv::Sprite {
public:
    struct Params {
        Main* layer = nullptr;
        std::string image = "pumpkincook/pot/1.png";
    };
    explicit Pot(const Params& params);

    void boiling();
    void stopBoiling();
    void loadLid();
    void shakeAct(int tick);
    void slowShake();
    void stopShakeAct();
    void pauseShakeAct();
    // A puff chain, unless one is still going.
    void loadSmoke();
    void isStopSmokeFlag(bool flag) { isStopSmoke = flag; }
    void loadGas();
    void stopGas();
    void stopMist(bool flag) { _stopMist = flag; }
    void lidOut();
    // The landing rattle, on the lid.
    void shakeLid();
    // A drop chain, unless one is still going.
    void mistShow();
    // The lid's resting place in the pot.
    [[nodiscard]] eng::Vec2 lidPlace() const { return {cw() / 2, 199}; }

    Main* _layer;
    std::vector<std::shared_ptr<dv::Sprite>> _bubbles;
    std::weak_ptr<dv::Sprite> _lid;
    std::optional<eng::ActionHandle> shake;
    std::weak_ptr<dv::Sprite> _mist;
    bool _stopMist = false;
    bool isStopSmoke = false;
    int _smokeIndex = 0;
    std::vector<std::weak_ptr<dv::Sprite>> _gastb;
    bool _stopGas = false;
    std::weak_ptr<dv::Particle> _gasParticle;
    // A chain of puffs or drops is going (one of each at a time).
    bool _smokeChain = false;
    bool _mistChain = false;

private:
    void nextPuff();
    void nextDrop();
    // The light rattle's steps, every duration times k.
    [[nodiscard]] dv::Step lightRattle(float k) const;
};

}  // namespace pumpkincook
