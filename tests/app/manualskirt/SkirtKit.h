/*
 * Drives the skirt scene by simulated touches and reads its state straight from the live layer. A
 * test calls enter or toStage first, since main() finds the layer of the running scene and fig()
 * goes through it; the figure itself exists only from the popup's opening on. The drop helpers
 * then look an item up in the current bar by id, turn the wanted point into a finger position,
 * drag there and let the scene settle.
 */
#pragma once
// Helpers for the skirt scene's tests: enter it with a table, reach its layer, figure, bars
// and heroine, drop a leaf or a flower where a finger would.
#include <string>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/common/constant/PublicMethod.h"
#include "app/manualskirt/layer/MainLayer.h"
#include "app/manualskirt/node/Flower.h"
#include "app/manualskirt/node/Frame.h"
#include "app/manualskirt/node/Frampobo.h"
#include "app/manualskirt/node/Leaf.h"
#include "app/manualskirt/node/Pobo.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "framework/SceneRegistry.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace manualskirt::test {

using eng::Vec2;

class SkirtFixture : public kit::Fixture {
protected:
    void enter(const dv::Params& params = {}) {
        host::game().enterScene("manualskirt", params);
        step();
        step();
    }
    [[nodiscard]] static Main* main() { return layerOf<Main>(); }
    [[nodiscard]] static Frampobo* fig() { return main()->_framePobo.get(); }
    // Keeps the order and the repeats of the played history, so a test can compare whole
    // sequences.
    [[nodiscard]] static std::vector<std::string> cues(const std::vector<std::string>& of) {
        std::vector<std::string> out;
        for (const auto& c : eng::Mixer::get().history())
            for (const auto& o : of)
                if (c == o) out.push_back(c);
        return out;
    }
    void toStage(Stage s, const dv::Params& params = {}) {
        enter(params);
        // A failed ASSERT here returns from toStage only; the calling test goes on.
        ASSERT_TRUE(advanceUntil([s] { return main()->stage() == s; }, 20));
    }
    template <class T>
    [[nodiscard]] static T* item(int id) {
        if (!main()->_scrollview) return nullptr;
        // The cast picks the type, so asking for a Leaf while the flower bar is up gives null.
        for (auto& i : main()->_scrollview->_items)
            if (auto* t = dynamic_cast<T*>(i.get()); t && t->_id == id) return t;
        return nullptr;
    }
    // Rows count from 1 and the container from 0: row 2 reads _leafLines[1].
    [[nodiscard]] static Vec2 rowAt(int row) { return dv::chain(fig()->_leafLines[static_cast<size_t>(row) - 1]).worldpoint(); }
    [[nodiscard]] static Vec2 spotAt(int s) { return dv::chain(fig()->_flowerLines[static_cast<size_t>(s) - 1]).worldpoint(); }
    // The finger point whose drop test point is `target`.
    [[nodiscard]] static Vec2 leafFinger(const Leaf* it, Vec2 target) { return target - Vec2{0.39f * it->cw(), 0}; }
    // A flower is tested half its height above the finger: for a target at y 300 and a height of
    // 80, the finger goes to 260.
    [[nodiscard]] static Vec2 flowerFinger(const Flower* it, Vec2 target) { return target - Vec2{0, it->ch() / 2}; }
    void dropLeaf(int id, Vec2 target) {
        Leaf* it = item<Leaf>(id);
        ASSERT_TRUE(it);
        drag(kit::Fixture::center(it), leafFinger(it, target), 10);
        advance(0.6f);
    }
    void dropFlower(int id, Vec2 target) {
        Flower* it = item<Flower>(id);
        ASSERT_TRUE(it);
        drag(kit::Fixture::center(it), flowerFinger(it, target), 10);
        advance(0.6f);
    }
};

}  // namespace manualskirt::test
