#pragma once
// The steaming scene for the stage tests: entered through the game object with the main layer
// at hand, the plate dropped into the pot and the switch pressed as a child does.
// "pumpkinmake" is a stand-in while it is not built.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/pumpkincook/layer/MainLayer.h"
#include "app/pumpkincook/node/Bar.h"
#include "app/pumpkincook/node/Plate.h"
#include "app/pumpkincook/node/Pot.h"
#include "app/pumpkincook/node/Stove.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/D.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"
#include "tests/play/PumpkinRoad.h"
#include "tests/play/PumpkinStandIn.h"

namespace cookkit {

using eng::Vec2;

class Fixture : public kit::Fixture {
protected:
    void enter() {
        host::game().enterScene("pumpkincook");
        step();
        main = pumpkinroad::Road::cooker();
        ASSERT_TRUE(main);
    }
    template <class T>
    [[nodiscard]] static T* live(const std::weak_ptr<T>& w) {
        return pumpkinroad::Road::live(w);
    }
    [[nodiscard]] pumpkincook::Cloud* plate() const { return live(main->_plate); }
    [[nodiscard]] pumpkincook::Pot* pot() const { return live(main->_pot); }
    [[nodiscard]] pumpkincook::Stove* stove() const { return live(main->_stove); }
    [[nodiscard]] pumpkincook::Bar* bar() const { return live(main->_progressBar); }
    [[nodiscard]] bool fireOn() const { return stove() && stove()->_fireOn; }
    [[nodiscard]] bool handShown() const { return live(main->_hand) != nullptr; }
    [[nodiscard]] Vec2 switchAt() const { return center(stove()->_button.get()); }
    void press() { tap(switchAt()); }
    [[nodiscard]] static bool playing(const std::string& clip) {
        auto& m = eng::Mixer::get();
        for (auto h : m.playing())
            if (m.clipName(h) == clip) return true;
        return false;
    }
    // Enters, drags the plate into the pot and waits for the lid.
    void toReady() {
        enter();
        advance(0.6f);
        ASSERT_TRUE(plate() && !plate()->_isLock);
        drag(center(plate()), center(live(main->_mask)), 8);
        for (int f = 0; f < 180 && main->stage() != pumpkincook::Stage::Ready; ++f) step();
        ASSERT_EQ(main->stage(), pumpkincook::Stage::Ready);
        advance(0.6f);  // the bar has slid in
    }
    // Lights the fire and lets it burn `seconds` from the press.
    void light(float seconds = 0) {
        press();
        ASSERT_TRUE(fireOn());
        advance(seconds - kit::kFrame);
    }

    pumpkincook::Main* main = nullptr;
    pumpkinroad::StandIn make_{"pumpkinmake"};
};

}  // namespace cookkit
