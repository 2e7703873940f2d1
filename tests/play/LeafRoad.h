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
        if (!tapOnSelect("manualcollect", "leaf button")) return false;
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
        for (int round = 0; round < 6 && m->collectCount() < 5; ++round) {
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
        if (m->collectCount() != 5) return fail("five leaves in the basket");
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

    // ---- taking over ---------------------------------------------------------------------------
    // From any moment of the handicraft (after the road or a child's own touches), plays on to
    // the hand-back: each turn looks at the running scene and its stage and takes the next
    // step that is ready, else waits a frame. False (and `failure` naming the scene and stage)
    // when the hand-back has not come within `limitSeconds`.
    bool enterActivity() { return fromSelect(); }
    bool takeOver(float limitSeconds) { return takeOverBy(limitSeconds, *this); }
    // The next step from the running scene and stage (true), or one frame when none is ready
    // (false). A step that did not take leaves its miss in `failure` and is tried again.
    bool nextStep() { return nextStepBy(*this); }
    [[nodiscard]] static bool handedBack() { return handedBackTo("select", 9); }
    [[nodiscard]] static std::string where() {
        if (auto* m = layer<manualcollect::Main>()) return "manualcollect stage " + std::to_string(int(m->stage()));
        if (auto* m = layer<manualskirt::Main>()) return "manualskirt stage " + std::to_string(int(m->stage()));
        if (auto* m = layer<manualheadwear::Main>()) return "manualheadwear stage " + std::to_string(int(m->stage()));
        return "scene \"" + RoadBase::running() + "\"";
    }
    // One step from where the play is; false when nothing is ready to take (no frame stepped).
    bool tryStep() {
        if (auto* m = layer<manualcollect::Main>()) return collectStep(m);
        if (auto* m = layer<manualskirt::Main>()) return skirtStep(m);
        if (auto* m = layer<manualheadwear::Main>()) return bandStep(m);
        return false;
    }

    // A fallen leaf into the basket: the guided one while the first guide holds the rest.
    bool collectStep(manualcollect::Main* m) {
        using manualcollect::Stage;
        if (m->touchLocked() || (m->stage() != Stage::FirstGuide && m->stage() != Stage::FreePlay)) return false;
        const Vec2 zone{156.9f + host::settings().X_OFFSET, 116};
        for (auto& w : m->_allLeaf) {
            auto l = w.lock();
            if (!l || l->isDestroyed() || l->_id > 5 || l->_collected || l->_touchLock || l->_firstLock)
                continue;
            drag(center(l.get()), zone);
            advance(0.3f);
            return true;
        }
        return false;
    }

    // The item of an open bar nearest its middle (one the bar shows), if the bar takes a touch.
    template <class T>
    [[nodiscard]] static T* barItem(common::Scrollview* bar) {
        if (!bar || bar->isDestroyed() || bar->_touchLock || bar->lockHolder()) return nullptr;
        const Vec2 mid = center(bar);
        T* best = nullptr;
        float bestD = 1e9f;
        for (auto& i : bar->_items) {
            auto* t = dynamic_cast<T*>(i.get());
            if (!t || t->isDestroyed() || t->_move || !t->isVisible()) continue;
            const float d = center(t).distance(mid);
            if (d < bestD) best = t, bestD = d;
        }
        return best;
    }
    [[nodiscard]] static bool tickReady(const common::OkBtnBase* ok) {
        return ok && ok->_enter && !ok->_leave && ok->isTouchBound() && ok->button;
    }

    // The next empty row, then the next empty flower spot (the tick once it shows).
    bool skirtStep(manualskirt::Main* m) {
        using manualskirt::Stage;
        if (!m->_framePobo) return false;
        if (m->stage() == Stage::Leaves) {
            for (auto& row : m->_framePobo->_leafLines) {
                if (row->_hasthing) continue;
                auto* it = barItem<manualskirt::Leaf>(m->_scrollview.get());
                if (!it) return false;
                drag(center(it), dv::chain(row.get()).worldpoint() - Vec2{0.39f * it->cw(), 0});
                advance(0.3f);
                return true;
            }
            return false;
        }
        if (m->stage() != Stage::Flowers) return false;
        for (auto& spot : m->_framePobo->_flowerLines) {
            if (spot->_hasthing) continue;
            auto* it = barItem<manualskirt::Flower>(m->_scrollview.get());
            if (!it) return false;
            drag(center(it), dv::chain(spot.get()).worldpoint() - Vec2{0, it->ch() / 2});
            advance(0.3f);
            return true;
        }
        if (!tickReady(m->_okBtn.get())) return false;
        tap(center(m->_okBtn->button.get()));
        return true;
    }

    // The rattans onto the model, then the band's leaves on its empty spots (the tick once
    // every spot is taken and it shows).
    bool bandStep(manualheadwear::Main* m) {
        using manualheadwear::Stage;
        if (m->stage() == Stage::Rattans) {
            if (m->_rattanLock) return false;
            const Vec2 zone{354.9f + host::settings().X_OFFSET, 343.3f};
            for (auto& w : m->_rattans) {
                auto r = w.lock();
                if (!r || r->isDestroyed() || r->_touchLock || r->_onModel) continue;
                drag(center(r.get()), zone);
                advance(0.3f);
                return true;
            }
            return false;
        }
        if (m->stage() != Stage::Leaves || !m->_twinerattan) return false;
        for (auto& spot : m->_twinerattan->_rattanLines) {
            if (spot->_hasthing) continue;
            auto* it = barItem<manualheadwear::Leaf>(m->_scrollview.get());
            if (!it) return false;
            drag(center(it), dv::chain(spot.get()).worldpoint() + Vec2{0.13f * it->cw(), -0.13f * it->ch()});
            advance(0.3f);
            return true;
        }
        if (!tickReady(m->_okBtn.get())) return false;
        tap(center(m->_okBtn->button.get()));
        return true;
    }
};

}  // namespace leafroad
