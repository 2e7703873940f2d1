#pragma once
// The central drift: it grows one step per stroke of the broom (eight in all) and shows the
// two pats of the shovel.
#include <string>
#include <utility>

#include "framework/Node.h"

namespace snowman {

class Main;

class Snowdrift : public dv::Sprite {
public:
    explicit Snowdrift(Main* main);

    // Plays the growth steps asked for so far, one after the other.
    void grow();
    // The two pictures of growth step 1 to 8.
    [[nodiscard]] static std::pair<std::string, std::string> getPlayframes(int step);
    // Shows pat 1 or 2, 0.8 s after the call.
    void tickShort(int n);

    Main* _main;
    int _index = 1;
    int _expect = 1;
    bool _running = false;
};

}  // namespace snowman
