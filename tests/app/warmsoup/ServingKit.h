#pragma once
// The serving scene for its tests: entered through the game object, the main layer at hand,
// a finger that carries a ladle or a spoon with the layer's drag divisor, the ladling and
// spoonful steps and the sounds heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/warmsoup/layer/ButtonLayer.h"
#include "app/warmsoup/layer/CartoonLayer.h"
#include "app/warmsoup/layer/MainLayer.h"
#include "app/warmsoup/node/Bowl.h"
#include "app/warmsoup/node/Frame.h"
#include "app/warmsoup/node/FrontPanda.h"
#include "app/warmsoup/node/Pot.h"
#include "app/warmsoup/node/SidePanda.h"
#include "app/warmsoup/node/Spoon.h"
#include "app/warmsoup/node/Spoonmini.h"
#include "app/warmsoup/scene/WarmsoupScene.h"
#include "engine/audio/Mixer.h"
#include "engine/gfx/TextureCache.h"
#include "framework/Framework.h"
#include "host/Game.h"
#include "tests/kit/Kit.h"

namespace servingkit {

using eng::Vec2;
using warmsoup::Main;
constexpr float kW2 = 480;  // half the default V.w (960)

class Serving : public kit::Fixture {
protected:
    void enter(const dv::Params& p = {}) {
        host::game().enterScene("warmsoup", p);
        step();
    }
    [[nodiscard]] dv::Scene* scene() const { return dynamic_cast<dv::Scene*>(eng::Director::get().getRunningScene()); }
    [[nodiscard]] Main* main() const { return scene() ? scene()->getMainLayer<Main>() : nullptr; }

    // A finger on the node that carries it from its place on the layer to `to`, with the
    // layer's drag divisor; `moves` evenly spaced moves, then up (unless `lift` is false).
    void carry(eng::Node* node, Vec2 to, float divisor, int moves = 6, bool lift = true) {
        Vec2 start = center(node);
        Vec2 end = start + (to - node->getPosition()) * divisor;
        down(0, start);
        step();
        for (int i = 1; i <= moves; ++i) {
            move(0, start + (end - start) * (static_cast<float>(i) / static_cast<float>(moves)));
            step();
        }
        if (lift) {
            up(0, end);
            step();
        }
    }

    [[nodiscard]] static std::vector<std::string> played(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& c : eng::Mixer::get().history())
            if (std::find(names.begin(), names.end(), c) != names.end()) out.push_back(c);
        return out;
    }

    // Zoom, then the ladle arrives and unlocks.
    void untilLadleReady() {
        for (int i = 0; i < 200 && !(main()->_spoon && !main()->_spoon->_lock); ++i) step();
        ASSERT_TRUE(main()->_spoon);
        ASSERT_FALSE(main()->_spoon->_lock);
    }
    void untilLadleUnlocked() {
        for (int i = 0; i < 300 && eng::alive(main()->_spoon) && main()->_spoon->_lock; ++i) step();
    }
    void untilSpoonminiUnlocked() {
        for (int i = 0; i < 600 && !(main()->_spoonMini && !main()->_spoonMini->_lock); ++i) step();
        ASSERT_TRUE(main()->_spoonMini);
        ASSERT_FALSE(main()->_spoonMini->_lock);
    }
    // One spoonful, the finger lifted after the dip.
    void spoonful() {
        untilSpoonminiUnlocked();
        carry(main()->_spoonMini.get(), main()->_bowlPos, main()->_initScale);
    }
};

}  // namespace servingkit
