#pragma once
// Helpers for the headband scene's tests: enter it, put the rattans on, reach the leaf bar,
// hang a leaf on a spot of the band as a finger would.
#include <string>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/common/constant/PublicMethod.h"
#include "app/manualheadwear/layer/MainLayer.h"
#include "app/manualheadwear/node/Leaf.h"
#include "app/manualheadwear/node/Rattan.h"
#include "app/manualheadwear/node/Twinerattan.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/SceneRegistry.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace manualheadwear::test {

using eng::Vec2;

class HeadwearFixture : public kit::Fixture {
protected:

    void enter() {
        host::game().enterScene("manualheadwear");
        step();
        step();
    }
    [[nodiscard]] static Main* main() { return layerOf<Main>(); }
    [[nodiscard]] static Rattan* rattan(int id) { return main()->_rattans[static_cast<size_t>(id) - 1].lock().get(); }
    [[nodiscard]] static Vec2 zoneCentre() { return {354.9f + host::settings().X_OFFSET, 343.3f}; }
    void toRattans() {
        enter();
        ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Rattans; }, 3));
    }
    void putRattan(int id) {
        drag(center(rattan(id)), zoneCentre(), 10);
        advance(0.7f);
    }
    // Both rattans on, twined, zoomed, and the bar open for drags.
    void toLeaves() {
        toRattans();
        putRattan(1);
        putRattan(2);
        ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::Leaves; }, 6));
    }
    [[nodiscard]] static Leaf* item(int id) {
        for (auto& i : main()->_scrollview->_items)
            if (auto* l = dynamic_cast<Leaf*>(i.get()); l && l->_id == id) return l;
        return nullptr;
    }
    [[nodiscard]] static RattanLine* spot(int id) {
        return main()->_twinerattan->_rattanLines[static_cast<size_t>(id) - 1].get();
    }
    // The finger point whose drop test point lies `off` from the spot.
    [[nodiscard]] static Vec2 fingerFor(const Leaf* it, Vec2 target) {
        return target + Vec2{0.1f * 1.3f * it->cw(), -0.1f * 1.3f * it->ch()};
    }
    // Drags leaf item `id` (1 to 3, on the bar's first page) onto band spot `s`, plus `off`.
    void hang(int id, int s, Vec2 off = {}) {
        Leaf* it = item(id);
        const Vec2 target = dv::chain(spot(s)).worldpoint() + off;
        drag(center(it), fingerFor(it, target), 10);
        advance(0.5f);
    }
};

}  // namespace manualheadwear::test
