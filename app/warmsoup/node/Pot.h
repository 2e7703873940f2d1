#pragma once
// The pot of soup on the serving table (and in the intro's bubble): the soup under the wave
// shader sinks ladle by ladle while steam puffs rise from it.
#include <memory>
#include <string>

#include "framework/Node.h"
#include "framework/P.h"

namespace warmsoup {

class Main;

class Pot : public dv::Sprite {
public:
    struct Params {
        Main* main = nullptr;  // the serving main layer; none in the bubble
        std::string image;
    };
    explicit Pot(const Params& params);

    void onRender() override;
    void onDestructor() override;

    // Starts the next steam puff; each starts the one after it 0.5 s later.
    void loadSmoke();
    // The soup sinks after ladle `index` (1 to 3); the third stops new puffs.
    void reduceSoup(int index);
    void isStopSmokeFlag(bool isStop);
    void removeSoup();

    Main* _main;
    std::string _image;
    std::shared_ptr<dv::Sprite> _soup;
    int _smokeIndex = 0;
    bool isStopSmoke = false;
    std::shared_ptr<dv::Particle> _heatParticle;
};

}  // namespace warmsoup
