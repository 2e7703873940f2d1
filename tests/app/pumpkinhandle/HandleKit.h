#pragma once
// The pumpkin opening scene for the stage tests: entered through the game object, the intro
// played out, with the main layer and the road's helpers at hand. "pumpkincook" is a stand-in
// while it is not built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/layer/PhysicsLayer.h"
#include "app/pumpkinhandle/layer/MainLayer.h"
#include "app/pumpkinhandle/node/Cutfruit.h"
#include "app/pumpkinhandle/node/Kitchen.h"
#include "app/pumpkinhandle/node/Pumpkin.h"
#include "app/pumpkinhandle/node/Spoon.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/play/PumpkinStandIn.h"

namespace handlekit {

using eng::Vec2;

class Fixture : public kit::Fixture {
protected:
    // Enters the scene; with `play`, waits until the intro has handed over and the pumpkin
    // has landed.
    void enter(bool play = true) {
        host::game().enterScene("pumpkinhandle");
        step();
        main = pumpkinroad::Road::opener();
        ASSERT_TRUE(main);
        if (!play) return;
        for (int f = 0; f < 60 * 30 && !main->_starplay; ++f) step();
        ASSERT_TRUE(main->_starplay) << "the intro never handed over";
    }
    [[nodiscard]] pumpkinhandle::Pumpkin* pumpkin() const { return road.live(main->_pumpkin); }
    [[nodiscard]] pumpkinhandle::Spoon* spoon() const { return road.live(main->_spoon); }
    [[nodiscard]] bool lineShown() const { return pumpkin() && pumpkinroad::Road::live(pumpkin()->_cutline); }
    // The swipe zone's centre on the screen (480 + X, 170).
    [[nodiscard]] Vec2 zone() const { return center(road.live(main->_linemask)); }
    // The road up to the free spoon (after the lid has left).
    void toSpoon() {
        enter();
        ASSERT_TRUE(road.slash()) << road.failure;
        for (int f = 0; f < 120 && !(spoon() && !spoon()->_isLock); ++f) step();
        ASSERT_TRUE(spoon() && !spoon()->_isLock);
    }
    // The road up to the running cutting.
    void toCutting() {
        toSpoon();
        ASSERT_TRUE(road.scoop()) << road.failure;
        for (int f = 0; f < 60 && !cutting(); ++f) step();
        ASSERT_TRUE(cutting());
    }
    [[nodiscard]] bool cutting() const {
        auto c = main->_cutFruitLayer.lock();
        return c && c->isCutting();
    }

    pumpkinhandle::Main* main = nullptr;
    pumpkinroad::Road road;
    pumpkinroad::StandIn cook_{"pumpkincook"};
};

}  // namespace handlekit
