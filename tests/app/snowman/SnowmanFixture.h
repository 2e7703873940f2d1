#pragma once
// Helpers for the snowman tests: enter the scene, reach its main layer, and turn stage-frame
// places into the screen points a finger touches.
#include <string>

#include "app/snowman/layer/MainLayer.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/Params.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"

namespace snowman::test {

class SnowmanFixture : public kit::Fixture {
protected:
    // Enters "snowman" with the table and lets it build.
    void enter(const dv::Params& params = {}) {
        host::game().enterScene("snowman", params);
        step();
        step();
    }
    [[nodiscard]] static Main* main() { return layerOf<Main>(); }
    // A place of the stage frame as a screen point.
    [[nodiscard]] static eng::Vec2 stage(eng::Vec2 place) { return main()->_leftNode->convertToWorldSpace(place); }

    // A finger held on a tool that follows it by the finger's travel: `holdTool` puts it down on
    // the tool's centre, `moveToolTo` moves it so that the tool's place in its parent would be
    // `place`, `release` lifts it where it is.
    void holdTool(const eng::Node* tool) {
        finger_ = center(tool);
        start_ = tool->getPosition();
        down(0, finger_);
        step();
        last_ = finger_;
    }
    void moveToolTo(eng::Vec2 place) {
        last_ = finger_ + (place - start_);
        move(0, last_);
        step();
    }
    void release() {
        up(0, last_);
        step();
    }

private:
    eng::Vec2 finger_, start_, last_;
};

}  // namespace snowman::test
