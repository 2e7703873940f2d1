#pragma once
// The main layer's part in the rolling of the two snowballs: the start of each ball, the idle
// hand guide, the ball that lands on the snowman and what follows each throw. The heroine's
// part is in node/Rolling.h; the bumps under the track shrink in Main::snowReduce. The main
// layer owns it:
//
//   m->rolling().makeSnowball();
#include <optional>

#include "engine/Action.h"

namespace snowman {

class Main;

class RollingStage {
public:
    explicit RollingStage(Main& main) : main_(main) {}
    RollingStage(const RollingStage&) = delete;
    RollingStage& operator=(const RollingStage&) = delete;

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

    // From the arming of a guide until the next cancel, also after the hand has shown.
    [[nodiscard]] bool guideArmed() const { return _snowBallAct.has_value(); }

private:
    Main& main() { return main_; }

    Main& main_;
    std::optional<eng::ActionHandle> _snowBallAct;
};

}  // namespace snowman
