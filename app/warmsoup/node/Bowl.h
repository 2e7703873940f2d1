#pragma once
// The bowl on the serving table: it fills in three steps from the ladle and empties in four
// spoonfuls, steaming while there is soup in it.
#include <memory>

#include "framework/Node.h"
#include "framework/P.h"

namespace warmsoup {

class Main;

class Bowl : public dv::Sprite {
public:
    explicit Bowl(Main* main);

    void onRender() override;

    // Slides to the pour point, then shows the rim.
    void enter();
    // The soup rises after pour `index` (1 to 3).
    void addSoup(int index);
    // The soup sinks by spoonful `index` (1 to 4); the fourth empties the bowl.
    void reduceSoup(int index);
    // A full bowl at once, for the direct start at the feeding.
    void quickSoup();

    Main* _main;  // the main layer owns the bowl
    std::shared_ptr<dv::Sprite> _soup;
    std::shared_ptr<dv::Particle> _Particle;

private:
    void makeSoup(const std::string& picture);
};

}  // namespace warmsoup
