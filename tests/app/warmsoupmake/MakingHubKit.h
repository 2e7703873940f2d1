/*
 * A fixture that enters the making scene through the game object, as play does, and then reads
 * what is in the running scene. enter() has to come first: count() and one() go through main(),
 * which is null unless a making scene is running. The scene and the main layer are looked up
 * afresh on each call, so a test may enter again in a loop.
 */
#pragma once
// The making scene's hub for its tests: entered through the game object, a taller window,
// the main layer and the view node's nodes by class, the sounds heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/warmsoupmake/layer/ButtonLayer.h"
#include "app/warmsoupmake/layer/CutLayer.h"
#include "app/warmsoupmake/layer/MainLayer.h"
#include "app/warmsoupmake/node/Bar.h"
#include "app/warmsoupmake/node/Board.h"
#include "app/warmsoupmake/node/Cutmeat.h"
#include "app/warmsoupmake/node/Cutpotato.h"
#include "app/warmsoupmake/node/Knife.h"
#include "app/warmsoupmake/node/Peelpotato.h"
#include "app/warmsoupmake/node/Plate.h"
#include "app/warmsoupmake/node/Pot.h"
#include "app/warmsoupmake/node/Spoon.h"
#include "app/warmsoupmake/node/Stove.h"
#include "app/warmsoupmake/node/Strippingcorn.h"
#include "app/warmsoupmake/node/Ui.h"
#include "app/warmsoupmake/node/Vegetables.h"
#include "app/warmsoupmake/scene/WarmsoupmakeScene.h"
#include "engine/audio/Mixer.h"
#include "engine/nodes/MotionStreak.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace makinghubkit {

using eng::Vec2;
using warmsoupmake::Main;
using warmsoupmake::Stage;

class MakingHub : public kit::Fixture {
protected:
    void enter(const dv::Params& p = {}) {
        host::game().enterScene("warmsoupmake", p);
        step();
    }
    // A window taller than the base: V = 960 x 740, Y_OFFSET 50.
    static void tallWindow() {
        host::fitWindow(host::settings(), 960, 740);
        host::apply(host::settings());
        // A fatal assertion leaves only this helper; the calling test carries on.
        ASSERT_FLOAT_EQ(host::settings().Y_OFFSET, 50);
    }
    [[nodiscard]] dv::Scene* scene() const { return dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene()); }
    [[nodiscard]] Main* main() const { return scene() ? scene()->getMainLayer<Main>() : nullptr; }
    template <class T>
    [[nodiscard]] size_t count() const {
        return findAllOf<T>(main()->_viewNode.get()).size();
    }
    template <class T>
    [[nodiscard]] T* one() const {
        // Null stands for none and for several alike, so asserting the result checks for exactly
        // one.
        auto all = findAllOf<T>(main()->_viewNode.get());
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Keeps the order and the repeats of the mixer's history, so the size is the number of plays.
    [[nodiscard]] static std::vector<std::string> played(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& c : eng::Mixer::get().history())
            if (std::find(names.begin(), names.end(), c) != names.end()) out.push_back(c);
        return out;
    }
    template <class T>
    static T* live(const std::weak_ptr<T>& w) {
        // A destroyed node can still be held by someone, so a successful lock is not enough. The
        // pointer returned does not keep the node alive.
        auto p = w.lock();
        return p && !p->isDestroyed() ? p.get() : nullptr;
    }
};

}  // namespace makinghubkit
