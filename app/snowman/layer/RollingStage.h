#pragma once
// The main layer's part in the rolling of the two snowballs: the start of each ball, the idle
// hand guide, the ball that lands on the snowman and what follows each throw. The heroine's
// part is in node/Rolling.h; the bumps under the track shrink in Main::snowReduce.
//
//   class Main : public dv::LayerTouch, public RollingStage, ... { ... };
#include <optional>

#include "engine/Action.h"

namespace snowman {

class Main;

class RollingStage {
public:
    // Starts the rolling of the current ball (the end of the winter heroine's snowball clip).
    void makeSnowball();
    // Arms the idle hand guide unless one is pending; the index is not used.
    void snowBallGuide(int index = 0);
    // Stops a pending guide and removes a shown hand.
    void cancelSnowBallGuide();
    // The thrown ball lands on the snowman: 1 the body, 2 the head.
    void putSnowBall(int ballIndex);
    // After the throw clip: the next ball, or the walk-off into the decoration.
    void putSnowBallFinish();

    // Set from the arming of a guide until the next cancel, also after the hand has shown.
    std::optional<eng::ActionHandle> _snowBallAct;

private:
    Main& main();
};

}  // namespace snowman
