#pragma once
// Plays the leaf handicraft from "select" back to "select" as a child would: the guided leaf,
// the butterfly and its withered leaf dropped into the basket, the five fallen leaves; the
// three skirt rows and the flowers (two and the tick, or five); the two rattans and the band's
// leaves (three and the tick, or five); the finale. Each step waits on the simulated clock for
// what the child would wait for; a wait that runs out stops the play and names what did not
// come. It needs no test framework, so the benchmark drives the same road.
//
//   leafroad::Road road;
//   bool ok = road.play({.skirtTick = true, .bandTick = false});   // road.failure says why
#include <string>
#include <vector>

#include "app/common/bar/OkBtnBase.h"
#include "app/common/bar/Scrollview.h"
#include "app/manualcollect/layer/MainLayer.h"
#include "app/manualcollect/node/Leaf.h"
#include "app/manualheadwear/layer/MainLayer.h"
#include "app/manualheadwear/node/Leaf.h"
#include "app/manualheadwear/node/Rattan.h"
#include "app/manualheadwear/node/Twinerattan.h"
#include "app/manualskirt/layer/MainLayer.h"
#include "app/manualskirt/node/Flower.h"
#include "app/manualskirt/node/Frampobo.h"
#include "app/manualskirt/node/Leaf.h"
#include "engine/Director.h"
#include "framework/Chain.h"
#include "host/Game.h"
#include "host/Settings.h"
#include "tests/play/RoadBase.h"

namespace leafroad {

using eng::Vec2;

struct Choice {
    bool skirtTick = true;  // two flowers and the tick; otherwise five flowers
    bool bandTick = true;   // three band leaves and the tick; otherwise five
};

class Road : public roadkit::RoadBase {
public:
    void down(Vec2 p, int id = 0) { eng::Director::get().touch().queue({id, eng::TouchPhase::Began, p}); }
    void move(Vec2 p, int id = 0) { eng::Director::get().touch().queue({id, eng::TouchPhase::Moved, p}); }
    void up(Vec2 p, int id = 0) { eng::Director::get().touch().queue({id, eng::TouchPhase::Ended, p}); }
    void drag(Vec2 from, Vec2 to, int frames = 10) {
        down(from);
        step();
        for (int i = 1; i <= frames; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            step();
        }
        up(to);
        step();
    }
    bool fail(const std::string& what) {
        if (failure.empty()) failure = what;
        return false;
    }
    template <class T>
    [[nodiscard]] static T* layer() {
        auto* scene = eng::Director::get().getRunningScene();
        if (!scene) return nullptr;
        for (auto& c : scene->getChildren())
            if (auto* m = dynamic_cast<T*>(c.get())) return m;
        return nullptr;
    }
    [[nodiscard]] static bool running(const std::string& name) {
        auto* s = eng::Director::get().getRunningScene();
        return s && s->getName() == name;
    }

    bool play(const Choice& c) {
        return fromSelect() && collect() && skirtRows() && skirtFlowers(c.skirtTick) && band(c.bandTick) && finale();
    }

    bool fromSelect() {
        auto staging = stage("select");
        host::game().startup();
        step();
        eng::Node* entry = nullptr;
        if (auto* scene = eng::Director::get().getRunningScene()) entry = scene->findByName("manualcollect");
        if (!entry) return fail("leaf entry in select");
        aim(entry, "leaf button");
        tap(center(entry));
        return until([] { return running("manualcollect") && layer<manualcollect::Main>(); }, 2, "collecting scene");
    }

    bool collect() {
        auto staging = stage("collect");
        using manualcollect::Leaf;
        auto* m = layer<manualcollect::Main>();
        if (!until([&] { return m->stage() == manualcollect::Stage::FirstGuide && m->_guidedLeaf.lock(); }, 15,
                   "first guide"))
            return false;
        const Vec2 zone{156.9f + host::settings().X_OFFSET, 116};
        // The guided leaf goes in first.
        Leaf* guided = m->_guidedLeaf.lock().get();
        aim(guided, "guided leaf");
        aim(m->_basket.get(), "basket");
        drag(center(guided), zone);
        advance(0.6f);
        // The butterfly, and its withered leaf into the basket.
        Leaf* butterfly = nullptr;
        for (auto& w : m->_allLeaf)
            if (auto l = w.lock(); l && l->_id == 9) butterfly = l.get();
        if (!butterfly) return fail("butterfly");
        auto carried = butterfly->_leaf.lock();
        aim(butterfly, "butterfly");
        tap(center(butterfly));
        if (!until([&] { return carried && carried->_landed; }, 3, "withered leaf from the butterfly")) return false;
        aim(carried.get(), "withered leaf");
        aim(m->_basket.get(), "basket");
        drag(center(carried.get()), zone);
        advance(0.6f);
        // The other fallen leaves.
        for (int round = 0; round < 6 && m->_collectCount < 5; ++round) {
            for (auto& w : m->_allLeaf) {
                auto l = w.lock();
                if (!l || l->_id > 5 || l->_collected || l->_touchLock) continue;
                aim(l.get(), "leaf " + std::to_string(l->_id));
                aim(m->_basket.get(), "basket");
                drag(center(l.get()), zone);
                advance(0.6f);
                break;
            }
        }
        if (m->_collectCount != 5) return fail("five leaves in the basket");
        return until([] { return running("manualskirt") && layer<manualskirt::Main>(); }, 6, "skirt scene");
    }

    // A leaf of the skirt's bar dropped so that its test point is `target`.
    template <class T>
    T* skirtItem(int id) {
        auto* m = layer<manualskirt::Main>();
        if (!m || !m->_scrollview) return nullptr;
        for (auto& i : m->_scrollview->_items)
            if (auto* t = dynamic_cast<T*>(i.get()); t && t->_id == id) return t;
        return nullptr;
    }

    bool skirtRows() {
        auto staging = stage("skirt rows");
        auto* m = layer<manualskirt::Main>();
        if (!until([&] { return m->stage() == manualskirt::Stage::Leaves; }, 20, "leaf bar")) return false;
        for (int row = 1; row <= 3; ++row) {
            auto* it = skirtItem<manualskirt::Leaf>(row);
            if (!it) return fail("leaf item " + std::to_string(row));
            const Vec2 target = dv::chain(m->_framePobo->_leafLines[static_cast<size_t>(row) - 1]).worldpoint();
            aim(it, "leaf item " + std::to_string(row));
            aim(m->_framePobo->_leafLines[static_cast<size_t>(row) - 1].get(), "leaf row " + std::to_string(row));
            drag(center(it), target - Vec2{0.39f * it->cw(), 0});
            advance(0.6f);
        }
        return until([&] { return m->stage() == manualskirt::Stage::Flowers; }, 5, "flower bar");
    }

    bool skirtFlowers(bool tick) {
        auto staging = stage("skirt flowers");
        auto* m = layer<manualskirt::Main>();
        const int flowers = tick ? 2 : 5;
        for (int s = 1; s <= flowers; ++s) {
            auto* it = skirtItem<manualskirt::Flower>(1 + (s - 1) % 3);
            if (!it) return fail("flower item");
            const Vec2 target = dv::chain(m->_framePobo->_flowerLines[static_cast<size_t>(s) - 1]).worldpoint();
            aim(it, "flower item " + std::to_string(1 + (s - 1) % 3));
            aim(m->_framePobo->_flowerLines[static_cast<size_t>(s) - 1].get(), "flower spot " + std::to_string(s));
            drag(center(it), target - Vec2{0, it->ch() / 2});
            advance(0.6f);
        }
        if (tick) {
            if (!until([&] { return m->_okBtn->_enter && m->_okBtn->isTouchBound(); }, 2, "skirt tick")) return false;
            aim(m->_okBtn->button.get(), "tick button");
            tap(center(m->_okBtn->button.get()));
        }
        return until([] { return running("manualheadwear") && layer<manualheadwear::Main>(); }, 25, "headband scene");
    }

    bool band(bool tick) {
        auto staging = stage("band");
        auto* m = layer<manualheadwear::Main>();
        if (!until([&] { return m->stage() == manualheadwear::Stage::Rattans; }, 4, "rattans")) return false;
        const Vec2 zone{354.9f + host::settings().X_OFFSET, 343.3f};
        for (int id = 1; id <= 2; ++id) {
            aim(m->_rattans[static_cast<size_t>(id) - 1].lock().get(), "rattan " + std::to_string(id));
            drag(center(m->_rattans[static_cast<size_t>(id) - 1].lock().get()), zone);
            advance(0.7f);
        }
        if (!until([&] { return m->stage() == manualheadwear::Stage::Leaves; }, 6, "band leaves")) return false;
        const int leaves = tick ? 3 : 5;
        for (int s = 1; s <= leaves; ++s) {
            manualheadwear::Leaf* it = nullptr;
            for (auto& i : m->_scrollview->_items)
                if (auto* l = dynamic_cast<manualheadwear::Leaf*>(i.get()); l && l->_id == 1 + (s - 1) % 3) it = l;
            if (!it) return fail("band leaf item");
            const Vec2 target = dv::chain(m->_twinerattan->_rattanLines[static_cast<size_t>(s) - 1]).worldpoint();
            aim(it, "band leaf item " + std::to_string(1 + (s - 1) % 3));
            aim(m->_twinerattan->_rattanLines[static_cast<size_t>(s) - 1].get(), "band spot " + std::to_string(s));
            drag(center(it), target + Vec2{0.13f * it->cw(), -0.13f * it->ch()});
            advance(0.5f);
        }
        if (tick) {
            if (!until([&] { return m->_okBtn->_enter && m->_okBtn->isTouchBound(); }, 2, "band tick")) return false;
            aim(m->_okBtn->button.get(), "tick button");
            tap(center(m->_okBtn->button.get()));
        }
        return until([] { return running("manualskirt") && layer<manualskirt::Main>(); }, 6, "finale");
    }

    bool finale() {
        auto staging = stage("finale");
        return until([] { return running("select"); }, 12, "select again");
    }
};

}  // namespace leafroad
