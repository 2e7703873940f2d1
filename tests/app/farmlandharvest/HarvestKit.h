#pragma once
// The rice harvest's test fixture: the scene entered by name, the main layer and its nodes,
// time until a stage, and the harvester's drag as a child does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/farmlandharvest/layer/MainLayer.h"
#include "app/farmlandharvest/node/Harvester.h"
#include "app/farmlandharvest/node/Rice.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace harvestkit {

using farmlandharvest::Stage;
using eng::Vec2;

class Fixture : public kit::Fixture {
protected:
    // A fresh director with the same screen (a reset director forgets the visible size).
    void restart() {
        eng::Director::reset();
        host::apply(host::settings());
    }
    // The scene shown, its render done.
    void enter(const dv::Params& params = {}) {
        host::game().enterScene("farmlandharvest", params);
        step();
        step();
    }
    [[nodiscard]] static farmlandharvest::Main* main() {
        auto* s = dv::D::getRunningDvScene();
        return s && s->getName() == "farmlandharvest" ? s->getMainLayer<farmlandharvest::Main>() : nullptr;
    }
    [[nodiscard]] static farmlandharvest::Harvester* harvester() { return main() ? main()->harvester() : nullptr; }
    [[nodiscard]] static farmlandharvest::Rice* plant(int row, int column) {
        return main()->_rice[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)].get();
    }
    // Steps until the main layer reaches the stage; false after `seconds`.
    bool until(Stage s, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (main() && main()->stage() == s) return true;
            step();
        }
        return main() && main()->stage() == s;
    }
    // The play with the harvester unlocked in row 1 (after the intro).
    void toHarvest() {
        enter();
        ASSERT_TRUE(until(Stage::Harvest, 20));
    }
    // Where a finger puts the harvester down: the middle of its box, on the screen.
    [[nodiscard]] static Vec2 grip() {
        const Vec2 c = center(harvester());
        return {std::max(c.x, 20.0f), c.y};
    }
    // Down on the harvester and `moves` moves of +5 to the right, one a frame; no release.
    Vec2 press(int moves, int id = 0) {
        Vec2 at = grip();
        down(id, at);
        step();
        for (int i = 0; i < moves; ++i) {
            at.x += 5;
            move(id, at);
            step();
        }
        return at;
    }
    [[nodiscard]] static bool playing(const std::string& clip) {
        auto& m = eng::Mixer::get();
        for (auto h : m.playing())
            if (m.clipName(h) == clip) return true;
        return false;
    }
    // The voices lose their lengths (the sound system gives none) until the test ends.
    void dropVoiceLengths() {
        eng::Mixer::get().loadLengths(std::string(AW_SOURCE_DIR) + "/res/sounds.json");
    }

};

}  // namespace harvestkit
