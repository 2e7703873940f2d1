#pragma once
// Helpers for the collecting scene's tests: enter it, reach its layer and leaves, wait for
// the basket, drop a leaf where a finger would.
#include <memory>
#include <string>
#include <vector>

#include "app/common/constant/PublicMethod.h"
#include "app/manualcollect/layer/MainLayer.h"
#include "app/manualcollect/node/Leaf.h"
#include "engine/Director.h"
#include "engine/audio/Mixer.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/kit/Kit.h"

namespace manualcollect::test {

using eng::Vec2;

class CollectFixture : public kit::Fixture {
protected:
    void enter() {
        host::game().enterScene("manualcollect");
        step();
        step();
    }
    [[nodiscard]] static Main* main() { return layerOf<Main>(); }
    [[nodiscard]] static std::vector<Leaf*> leaves() {
        std::vector<Leaf*> out;
        for (auto& w : main()->_allLeaf)
            if (auto l = w.lock(); l && !l->isDestroyed()) out.push_back(l.get());
        return out;
    }
    [[nodiscard]] static Leaf* leafWithId(int id, int nth = 0) {
        for (Leaf* l : leaves())
            if (l->_id == id && nth-- == 0) return l;
        return nullptr;
    }
    [[nodiscard]] static Leaf* butterfly() { return leafWithId(9); }
    [[nodiscard]] static Leaf* guided() { return main()->_guidedLeaf.lock().get(); }
    [[nodiscard]] static Vec2 zoneCentre() { return {156.9f + host::settings().X_OFFSET, 116}; }
    // Enters and waits until the basket has arrived and the first guide is up.
    void toFirstGuide() {
        enter();
        ASSERT_TRUE(advanceUntil([] { return main()->stage() == Stage::FirstGuide && guided(); }, 15));
    }
    // Drags the leaf from its centre to the point and lets go there.
    void dropAt(Leaf* leaf, Vec2 at) { drag(center(leaf), at, 10); }
    // The guided leaf is dragged off and dropped on the grass: the guide is gone for good.
    void clearFirstGuide() {
        Leaf* g = guided();
        ASSERT_TRUE(g);
        dropAt(g, {480, 400});
        advance(0.5f);
    }
    // Whether the node's idle pulse runs.
    [[nodiscard]] static bool pulsing(const eng::Node* n) {
        const auto* st = common::PMethod.find(const_cast<eng::Node*>(n));
        return st && st->_guideAction && st->_guideAction->isRunning();
    }
    [[nodiscard]] static int pulsingLeaves() {
        int n = 0;
        for (Leaf* l : leaves())
            if (pulsing(l)) ++n;
        return n;
    }
};

}  // namespace manualcollect::test
